// Sorted list boxes: LB_ADDSTRING puts names in lstrcmpi order, equal names in the order they
// came; the other item messages and the selection stay right across many sorted inserts; the
// item store agrees with a plain vector over long runs of inserts and removals.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "controls/list_item_store.h"
#include "test_support/case_name.h"
#include "test_support/headless_platform.h"
#include "win16/far_pointer.h"
#include "win16/kernel.h"

namespace {

constexpr int16_t LIST_ID = 7;

class SortedListBox : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_parent =
            CreateWindow("STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, 0, 0, 0, nullptr);
        m_list = CreateWindow("LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_SORT, 0, 0,
                              150, 150, m_parent, LIST_ID, 0, nullptr);
        ASSERT_NE(m_list, 0);
    }
    void TearDown() override { DestroyWindow(m_parent); }

    LRESULT send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        return SendMessage(m_list, message, wParam, lParam);
    }
    LRESULT add(const std::string& text)
    {
        return send(LB_ADDSTRING, 0, PtrToLParam(text.c_str()));
    }
    std::string text_at(LRESULT index)
    {
        char buffer[64] = {};
        send(LB_GETTEXT, static_cast<WPARAM>(index), PtrToLParam(buffer));
        return buffer;
    }
    std::vector<std::string> items()
    {
        std::vector<std::string> all;
        for (LRESULT i = 0; i < send(LB_GETCOUNT); ++i) {
            all.push_back(text_at(i));
        }
        return all;
    }

    test_support::HeadlessPlatform m_platform;
    HWND m_parent = 0;
    HWND m_list = 0;
};

struct OrderCase {
    const char* name;
    std::vector<std::string> added;
    std::vector<std::string> listed;
};

class SortedOrder : public SortedListBox, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(SortedOrder, ListsTheNamesInLstrcmpiOrder)
{
    for (const std::string& text : GetParam().added) {
        add(text);
    }
    EXPECT_EQ(items(), GetParam().listed);
}

// 0xC9 is É and 0xE9 é, which compare equal; 0xC4 Ä sorts with the characters from 0x80 on,
// before the digits and letters.
const OrderCase ORDER_CASES[] = {
    {"EqualNamesKeepTheirOrderOfInsertion",
     {"b", "B", "a", "b", "A", "B"},
     {"a", "A", "b", "B", "b", "B"}},
    {"MixedCaseIsOneOrder",
     {"img_10.IMJ", "IMG_02.imj", "Img_1.IMJ", "img_1.imj"},
     {"IMG_02.imj", "Img_1.IMJ", "img_1.imj", "img_10.IMJ"}},
    {"Windows1252LettersCompareWithoutCase",
     {"\xE9t\xE9", "e", "\xC9T\xC9", "\xC4pfel", "1", "z"},
     {"\xC4pfel", "\xE9t\xE9", "\xC9T\xC9", "1", "e", "z"}},
    {"APrefixSortsFirst", {"abba", "a", "aa", "AB"}, {"a", "aa", "AB", "abba"}},
};

INSTANTIATE_TEST_SUITE_P(Names, SortedOrder, ::testing::ValuesIn(ORDER_CASES),
                         test_support::case_name);

std::vector<std::string> shuffled_names(int count)
{
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        // Each stem three times: twice as names equal but for case, once longer, so that equal
        // names meet across the store's blocks.
        std::string name = "n" + std::to_string(i % (count / 3));
        if (i % 3 == 1) {
            AnsiUpper(name.data());
        }
        names.push_back(name + (i % 3 == 2 ? "x" : ""));
    }
    std::shuffle(names.begin(), names.end(), std::mt19937(7));
    return names;
}

TEST_F(SortedListBox, ManyNamesListAsAStableSortAndAddAnswersEachPlace)
{
    const std::vector<std::string> names = shuffled_names(1500);
    for (const std::string& name : names) {
        LRESULT place = add(name);
        ASSERT_GE(place, 0);
        ASSERT_EQ(text_at(place), name);
        if (place + 1 < send(LB_GETCOUNT)) {
            ASSERT_LT(lstrcmpi(name.c_str(), text_at(place + 1).c_str()), 0) << name;
        }
    }
    std::vector<std::string> expected = names;
    std::stable_sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) {
        return lstrcmpi(a.c_str(), b.c_str()) < 0;
    });
    EXPECT_EQ(items(), expected);
}

TEST_F(SortedListBox, ItemMessagesAndTheSelectionStayRightAfterSortedInserts)
{
    for (int i = 999; i >= 0; --i) {
        char text[8];
        wsprintf(text, "%03d", i);
        send(LB_SETITEMDATA, static_cast<WPARAM>(add(text)), i);
    }
    EXPECT_EQ(send(LB_SETCURSEL, 500), 500);
    add("499x");  // before the selection: it moves down with its item
    EXPECT_EQ(send(LB_GETCURSEL), 501);
    EXPECT_EQ(text_at(501), "500");
    add("999x");  // after it: it stays
    EXPECT_EQ(send(LB_GETCURSEL), 501);

    EXPECT_EQ(send(LB_INSERTSTRING, 0, PtrToLParam("zz")), 0);  // where asked, not sorted
    EXPECT_EQ(send(LB_INSERTSTRING, static_cast<WPARAM>(-1), PtrToLParam("end")), 1003);
    EXPECT_EQ(send(LB_GETCURSEL), 502);
    EXPECT_EQ(send(LB_GETITEMDATA, 502), 500);

    EXPECT_EQ(send(LB_DELETESTRING, 0), 1003);
    EXPECT_EQ(send(LB_DELETESTRING, 1500), LB_ERR);
    EXPECT_EQ(send(LB_GETCURSEL), 501);
    EXPECT_EQ(send(LB_FINDSTRING, static_cast<WPARAM>(-1), PtrToLParam("75")), 751);
    EXPECT_EQ(send(LB_FINDSTRING, 759, PtrToLParam("75")), 760);  // after the index given
    EXPECT_EQ(send(LB_FINDSTRING, 1001, PtrToLParam("00")), 0);   // wrapping past the end
    EXPECT_EQ(send(LB_FINDSTRING, static_cast<WPARAM>(-1), PtrToLParam("x")), LB_ERR);
    EXPECT_EQ(send(LB_GETITEMDATA, 751), 750);

    EXPECT_EQ(send(LB_DELETESTRING, 501), 1002);  // the selected item goes, and the selection
    EXPECT_EQ(send(LB_GETCURSEL), LB_ERR);
    EXPECT_EQ(send(LB_SELECTSTRING, static_cast<WPARAM>(-1), PtrToLParam("999X")), 1000);
    EXPECT_EQ(send(LB_GETCURSEL), 1000);
}

TEST_F(SortedListBox, AnEmptiedListTakesNamesAgain)
{
    for (int i = 0; i < 300; ++i) {
        add("n" + std::to_string(i));
    }
    while (send(LB_GETCOUNT) > 0) {
        send(LB_DELETESTRING, static_cast<WPARAM>(send(LB_GETCOUNT) / 2));
    }
    EXPECT_EQ(add("b"), 0);
    EXPECT_EQ(add("a"), 0);
    EXPECT_EQ(items(), (std::vector<std::string>{"a", "b"}));
}

// Random inserts, removals and sorted places, compared step by step with a vector.
TEST(ListItemStore, AgreesWithAVectorOverManyInsertsAndRemovals)
{
    user::ListItemStore store;
    std::vector<std::string> model;
    std::mt19937 random(42);
    for (int step = 0; step < 20000; ++step) {
        const size_t size = model.size();
        const int choice = static_cast<int>(random() % 10);
        if (choice < 6 || size == 0) {
            const size_t at = random() % (size + 1);
            std::string text = std::to_string(step);
            store.insert(at, user::ListItem{text, 0});
            model.insert(model.begin() + static_cast<std::ptrdiff_t>(at), text);
        } else {
            const size_t at = random() % size;
            store.erase(at);
            model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
        }
        ASSERT_EQ(store.size(), model.size());
        if (!model.empty()) {
            const size_t probe = random() % model.size();
            ASSERT_EQ(store[probe].text, model[probe]) << "step " << step;
        }
    }
    for (size_t i = 0; i < model.size(); ++i) {
        ASSERT_EQ(store[i].text, model[i]);
    }
    store.clear();
    EXPECT_TRUE(store.empty());
    EXPECT_EQ(store.sorted_position("a"), 0u);
}

}  // namespace
