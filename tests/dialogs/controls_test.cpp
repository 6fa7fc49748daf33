// The standard controls' messages and notifications, as the dialogs of the saver use them.
#include <algorithm>
#include <ostream>
#include <string>

#include "dialog_fixture.h"
#include "test_support/case_name.h"

namespace dialogs_test {
namespace {

constexpr DWORD CHILD = WS_CHILD | WS_VISIBLE;

// Two ways to put controls on the screen. Tests that only send messages call open and destroy the
// dialog themselves. Tests that need input queue it first with click, key, type and then, and call
// run last, because run does not return until the modal dialog has ended.
class Controls : public DialogFixture {
protected:
    // A modeless dialog for messages that need no input.
    HWND open(std::vector<DLGITEMDATA> controls)
    {
        // The fixture holds one template at a time: a second call to open or run replaces the one
        // made before.
        m_template = std::make_unique<Template>(std::move(controls), 160, 100);
        recorder.ending = {};
        HWND dialog = CreateDialogIndirectParam(0, m_template->get(), 0, RecordingProc, 0);
        EXPECT_NE(dialog, 0);
        return dialog;
    }
    int16_t run(std::vector<DLGITEMDATA> controls)
    {
        m_template = std::make_unique<Template>(std::move(controls), 160, 100);
        return DialogBoxIndirectParam(0, m_template->get(), 0, RecordingProc, 0);
    }
    // Gives a function and not a window, because input is queued before the dialog exists. The
    // control is looked up in recorder.dialog when the function is called.
    static std::function<HWND()> item(int16_t id)
    {
        return [id] { return GetDlgItem(recorder.dialog, id); };
    }
    // Reads through a buffer of 64 bytes, so a text longer than 63 characters comes back cut.
    static std::string text_of(HWND dialog, int16_t id)
    {
        char buffer[64] = {};
        GetDlgItemText(dialog, id, buffer, sizeof buffer);
        return buffer;
    }

    std::unique_ptr<Template> m_template;
};

// Buttons.

TEST_F(Controls, SetCheckChangesTheStateWithoutANotification)
{
    HWND dialog = open({{"BUTTON", "Box", 30, CHILD | BS_AUTOCHECKBOX | WS_TABSTOP, 4, 4, 60, 10}});
    CheckDlgButton(dialog, 30, 1);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 30), 1u);
    // CheckDlgButton above and the bare message here are both covered by the check that no command
    // was recorded.
    SendDlgItemMessage(dialog, 30, BM_SETCHECK, 0, 0);
    EXPECT_EQ(SendDlgItemMessage(dialog, 30, BM_GETCHECK, 0, 0), 0);
    EXPECT_TRUE(recorder.commands.empty());
    DestroyWindow(dialog);
}

TEST_F(Controls, OnlyThreeStateButtonsTakeTheGreyState)
{
    HWND dialog = open({
        {"BUTTON", "Box", 30, CHILD | BS_AUTOCHECKBOX | WS_TABSTOP, 4, 4, 60, 10},
        {"BUTTON", "Radio", 31, CHILD | BS_RADIOBUTTON, 4, 16, 60, 10},
        {"BUTTON", "Three", 32, CHILD | BS_AUTO3STATE, 4, 28, 60, 10},
    });
    for (int16_t id : {30, 31, 32}) {
        CheckDlgButton(dialog, id, 2);
    }
    EXPECT_EQ(IsDlgButtonChecked(dialog, 30), 1u) << "a check box given 2 is checked";
    EXPECT_EQ(IsDlgButtonChecked(dialog, 31), 1u);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 32), 2u);
    // 3 lies past the grey state, and even the three-state button takes it as plain checked, 1,
    // instead of keeping its grey 2.
    CheckDlgButton(dialog, 32, 3);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 32), 1u);
    DestroyWindow(dialog);
}

TEST_F(Controls, CheckRadioButtonGoesByIdentifiers)
{
    // In creation order the identifiers run 20, 22, 21. A walk from the first button to the last
    // would pass through B, while the range 20 to 21 does not contain it.
    HWND dialog = open({
        {"BUTTON", "A", 20, CHILD | BS_AUTORADIOBUTTON | WS_GROUP, 4, 4, 60, 10},
        {"BUTTON", "B", 22, CHILD | BS_AUTORADIOBUTTON, 4, 16, 60, 10},
        {"BUTTON", "C", 21, CHILD | BS_AUTORADIOBUTTON, 4, 28, 60, 10},
        {"BUTTON", "Other", 30, CHILD | BS_AUTORADIOBUTTON | WS_GROUP, 4, 40, 60, 10},
    });
    // Checked beforehand, so that clearing a button outside the range would show. B starts clear
    // and could not show it.
    CheckDlgButton(dialog, 30, 1);
    CheckRadioButton(dialog, 20, 21, 21);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 20), 0u);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 21), 1u);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 22), 0u);  // outside the range, left alone
    EXPECT_EQ(IsDlgButtonChecked(dialog, 30), 1u);
    EXPECT_TRUE(recorder.commands.empty());
    DestroyWindow(dialog);
}

TEST_F(Controls, ClicksToggleCheckBoxesAndMoveRadioChecksWithinTheGroup)
{
    // The starting checks are A in the first group and Other in the second, so the click on B has
    // one check to take away and one to leave alone.
    recorder.on_init = [](HWND d) {
        CheckRadioButton(d, 20, 21, 20);
        CheckDlgButton(d, 30, 1);
        return TRUE;
    };
    // 9 is no check state, so a variable that the queued step never filled fails its comparison.
    UINT a = 9, b = 9, other = 9, box = 9;
    click(item(21), 4, 4);
    click(item(40), 4, 4);
    // The states are read while the dialog runs: by the time run returns the dialog is gone, and
    // its buttons can't be asked.
    then([&] {
        a = IsDlgButtonChecked(recorder.dialog, 20);
        b = IsDlgButtonChecked(recorder.dialog, 21);
        other = IsDlgButtonChecked(recorder.dialog, 30);
        box = IsDlgButtonChecked(recorder.dialog, 40);
    });
    // WS_GROUP starts a new group, which makes three here: A with B, Other alone, and Box alone.
    run({
        {"BUTTON", "A", 20, CHILD | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 4, 4, 60, 10},
        {"BUTTON", "B", 21, CHILD | BS_AUTORADIOBUTTON, 4, 16, 60, 10},
        {"BUTTON", "Other", 30, CHILD | BS_AUTORADIOBUTTON | WS_GROUP, 4, 28, 60, 10},
        {"BUTTON", "Box", 40, CHILD | BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, 4, 40, 60, 10},
    });
    EXPECT_EQ(a, 0u);
    EXPECT_EQ(b, 1u);
    EXPECT_EQ(other, 1u);  // another group
    EXPECT_EQ(box, 1u);
    EXPECT_TRUE(recorder.saw(21, BN_CLICKED));
    EXPECT_TRUE(recorder.saw(40, BN_CLICKED));
}

TEST_F(Controls, AReleaseOutsideTheButtonIsNoClick)
{
    press(item(IDOK), 4, 4);
    // The cursor moves between press and release, so the button goes down over OK and comes up at
    // the corner of the screen.
    then([] {
        POINT far_away{0, 0};
        SetCursorPos(far_away.x, far_away.y);
    });
    release();
    // A click that counted would end the dialog with IDOK, as the space key does in the next test.
    EXPECT_EQ(run({{"BUTTON", "OK", IDOK, CHILD | BS_PUSHBUTTON | WS_TABSTOP, 40, 40, 40, 14}}), 0);
    EXPECT_FALSE(recorder.saw(IDOK, BN_CLICKED));
}

TEST_F(Controls, SpaceClicksTheFocusedButton)
{
    // No queued step sets the focus: the key reaches OK through the focus that the dialog gives
    // when it opens.
    key(VK_SPACE, ' ');
    EXPECT_EQ(run({{"BUTTON", "OK", IDOK, CHILD | BS_PUSHBUTTON | WS_TABSTOP, 4, 4, 40, 14}}),
              IDOK);
}

TEST_F(Controls, DmSetDefIdMovesTheDefaultLook)
{
    HWND dialog = open({
        {"BUTTON", "OK", IDOK, CHILD | BS_DEFPUSHBUTTON | WS_TABSTOP, 4, 4, 40, 14},
        {"BUTTON", "Cancel", IDCANCEL, CHILD | BS_PUSHBUTTON | WS_TABSTOP, 50, 4, 40, 14},
    });
    // The answer packs two values: the low word is the default button's identifier, and the high
    // word is DC_HASDEFID to say that there is one.
    EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0), MAKELRESULT(IDOK, DC_HASDEFID));
    SendMessage(dialog, DM_SETDEFID, IDCANCEL, 0);
    EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0), MAKELRESULT(IDCANCEL, DC_HASDEFID));
    // WM_GETDLGCODE tells how a button presents itself. Both are asked, because the new default
    // must gain the look and the old one must lose it; otherwise two buttons would appear as the
    // default.
    EXPECT_TRUE(SendDlgItemMessage(dialog, IDCANCEL, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON);
    EXPECT_TRUE(SendDlgItemMessage(dialog, IDOK, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON);
    DestroyWindow(dialog);
}

// Static controls.

TEST_F(Controls, IconStaticTakesTheIconsSizeAndSwapsIcons)
{
    // Width and height are 0 in the template, so the size checked below can only have come from
    // the icon metrics.
    HWND dialog = open({{"STATIC", "", 108, CHILD | SS_ICON, 4, 4, 0, 0}});
    HWND icon = GetDlgItem(dialog, 108);
    RECT r;
    GetClientRect(icon, &r);
    EXPECT_EQ(r.right, GetSystemMetrics(SM_CXICON));
    EXPECT_EQ(r.bottom, GetSystemMetrics(SM_CYICON));
    HICON hand = LoadIcon(0, IDI_HAND);
    HICON exclamation = LoadIcon(0, IDI_EXCLAMATION);
    // STM_SETICON answers the icon it replaces: 0 at first, since the template names none, and
    // then the hand. The order of these calls is therefore part of the test.
    EXPECT_EQ(SendMessage(icon, STM_SETICON, hand, 0), 0);
    EXPECT_EQ(SendMessage(icon, STM_SETICON, exclamation, 0), hand);
    EXPECT_EQ(SendMessage(icon, STM_GETICON, 0, 0), exclamation);
    DestroyWindow(dialog);
}

TEST_F(Controls, StaticTextIsSetAndRead)
{
    HWND dialog = open({{"STATIC", "", 100, CHILD | SS_LEFT | WS_GROUP, 4, 4, 100, 8}});
    SetDlgItemText(dialog, 100, "/home/someone/photos");
    EXPECT_EQ(text_of(dialog, 100), "/home/someone/photos");
    DestroyWindow(dialog);
}

// Edit controls.

std::vector<DLGITEMDATA> password_edit()
{
    return {{"EDIT", "", 107, CHILD | WS_BORDER | WS_TABSTOP | ES_PASSWORD, 4, 4, 80, 14}};
}

// Typing goes through the modal loop, and the text and mask are read by a queued step before the
// dialog ends. The text must be the real one even though the field displays asterisks.
TEST_F(Controls, TypingSendsUpdateBeforeChangeAndMasksAPassword)
{
    // TRUE lets the dialog put the focus on its first tab stop, the edit, which is where the typed
    // characters then go.
    recorder.on_init = [](HWND) { return TRUE; };
    type("ab");
    std::string text;
    LRESULT mask = 0;
    then([&] {
        text = text_of(recorder.dialog, 107);
        mask = SendDlgItemMessage(recorder.dialog, 107, EM_GETPASSWORDCHAR, 0, 0);
    });
    run(password_edit());
    EXPECT_EQ(text, "ab");
    EXPECT_EQ(mask, '*');
    // Other notifications may be recorded as well, so the update and change codes of this field
    // are picked out, in the order they came.
    std::vector<UINT> codes;
    for (const auto& command : recorder.commands) {
        if (command.first == 107 && (command.second == EN_UPDATE || command.second == EN_CHANGE)) {
            codes.push_back(command.second);
        }
    }
    // Two typed characters give two pairs. An update for both followed by a change for both would
    // fail here.
    EXPECT_EQ(codes, (std::vector<UINT>{EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE}));
}

// A password stays in the field's own buffer, which it wipes as the text changes: the window
// manager's copy of the text holds only the mask.
TEST_F(Controls, APasswordFieldLeavesOnlyItsMaskInTheWindowManagersCopy)
{
    HWND dialog = open(password_edit());
    SetDlgItemText(dialog, 107, "secret");
    char copy[16] = "";
    // Calling DefWindowProc directly goes past the edit control's own answer to WM_GETTEXT and
    // reads the window manager's copy: six asterisks for the six letters of "secret". The text_of
    // call below asks the control and gets the letters.
    DefWindowProc(GetDlgItem(dialog, 107), WM_GETTEXT, sizeof copy, PtrToLParam(copy));
    EXPECT_STREQ(copy, "******");
    EXPECT_EQ(text_of(dialog, 107), "secret");
    DestroyWindow(dialog);
}

TEST_F(Controls, TheLimitStopsTypingWithEnMaxText)
{
    recorder.on_init = [](HWND d) {
        // Set during initialization, so that the limit holds before the first key: a, b and c fit,
        // and d is refused with EN_MAXTEXT.
        SendDlgItemMessage(d, 107, EM_LIMITTEXT, 3, 0);
        return TRUE;
    };
    type("abcd");
    std::string text;
    then([&] { text = text_of(recorder.dialog, 107); });
    run(password_edit());
    EXPECT_EQ(text, "abc");
    EXPECT_TRUE(recorder.saw(107, EN_MAXTEXT));
}

// One editing sequence, played into an empty edit control; text is what must be there after the
// last key.
struct EditCase {
    const char* name;
    std::vector<uint8_t> keys;  // virtual keys; letters type themselves
    const char* text;
};

void PrintTo(const EditCase& c, std::ostream* out)
{
    *out << c.name;
}

// The rows follow the caret. In LeftThenTypingInserts, A and C give "ac" with the caret at 2, Left
// moves it to 1, and B goes in there, giving "abc".
const EditCase EDIT_CASES[] = {
    {"BackspaceDeletesBeforeTheCaret", {'A', 'B', 'C', VK_BACK}, "ab"},
    {"HomeThenDeleteRemovesTheFirst", {'A', 'B', 'C', VK_HOME, VK_DELETE}, "bc"},
    {"LeftThenTypingInserts", {'A', 'C', VK_LEFT, 'B'}, "abc"},
    {"EndAfterHomeAppends", {'A', 'B', VK_HOME, VK_END, 'C'}, "abc"},
    {"BackspaceAtTheStartDoesNothing", {'A', VK_HOME, VK_BACK}, "a"},
};

class EditKeys : public Controls, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditKeys, EditTheText)
{
    for (uint8_t k : GetParam().keys) {
        // A letter's virtual key is its capital's code, so adding 32 gives the small letter to
        // type: 'A' is 65 and 'a' is 97.
        if (k >= 'A' && k <= 'Z') {
            key(k, static_cast<uint8_t>(k + 32));
        } else {
            // Backspace carries the control character 8 along with its virtual key; the other
            // editing keys carry no character.
            key(k, k == VK_BACK ? 8 : 0);
        }
    }
    std::string text;
    then([&] { text = text_of(recorder.dialog, 10); });
    run({{"EDIT", "", 10, CHILD | WS_BORDER | WS_TABSTOP, 4, 4, 80, 14}});
    EXPECT_EQ(text, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Keys, EditKeys, ::testing::ValuesIn(EDIT_CASES), test_support::case_name);

TEST_F(Controls, ShiftExtendsTheSelectionThatTypingReplaces)
{
    type("abc");
    // Shift is added as separate down and up events, so that it stays held across both Left keys.
    // Each wait moves the script on, so the next key does not share the moment of the Shift event.
    backend::Event shift;
    shift.type = backend::EventType::KeyDown;
    shift.virtual_key = VK_SHIFT;
    shift.modifiers = backend::MOD_SHIFT;
    backend().add_event(m_next, shift);
    wait(20);
    key(VK_LEFT, 0, backend::MOD_SHIFT);
    key(VK_LEFT, 0, backend::MOD_SHIFT);
    shift.type = backend::EventType::KeyUp;
    shift.modifiers = 0;
    backend().add_event(m_next, shift);
    wait(20);
    LRESULT selection = 0;
    // Read before the x is typed, because typing replaces the selection and leaves none to look
    // at.
    then([&] { selection = SendDlgItemMessage(recorder.dialog, 10, EM_GETSEL, 0, 0); });
    type("x");
    std::string text;
    then([&] { text = text_of(recorder.dialog, 10); });
    run({{"EDIT", "", 10, CHILD | WS_BORDER | WS_TABSTOP, 4, 4, 80, 14}});
    // The caret stands at 3 after "abc", and two steps left bring it to 1. The selection 1 to 3
    // covers "bc", which the x replaces.
    EXPECT_EQ(selection, MAKELRESULT(1, 3));
    EXPECT_EQ(text, "ax");
}

TEST_F(Controls, SetTextNotifiesAndResetsTheSelection)
{
    HWND dialog = open({{"EDIT", "", 10, CHILD | WS_BORDER | WS_TABSTOP, 4, 4, 80, 14}});
    SetDlgItemText(dialog, 10, "secret");
    SendDlgItemMessage(dialog, 10, EM_SETSEL, 0, MAKELPARAM(2, 4));
    EXPECT_EQ(SendDlgItemMessage(dialog, 10, EM_GETSEL, 0, 0), MAKELRESULT(2, 4));
    // The first SetDlgItemText sent notifications too. Clearing them makes the count of 2 below
    // belong to the second call alone.
    recorder.commands.clear();
    SetDlgItemText(dialog, 10, "");
    EXPECT_EQ(SendDlgItemMessage(dialog, 10, EM_GETSEL, 0, 0), 0);
    ASSERT_EQ(recorder.commands.size(), 2u);
    EXPECT_EQ(recorder.commands[0].second, static_cast<UINT>(EN_UPDATE));
    EXPECT_EQ(recorder.commands[1].second, static_cast<UINT>(EN_CHANGE));
    DestroyWindow(dialog);
}

TEST_F(Controls, WithoutAutoScrollTypingStopsAtTheEdge)
{
    // The field lacks ES_AUTOHSCROLL and is 30 dialog units wide, far too narrow for 60 of the
    // widest letters. How many fit depends on the font, so only the bounds are checked below.
    type(std::string(60, 'w'));
    std::string text;
    then([&] { text = text_of(recorder.dialog, 10); });
    run({{"EDIT", "", 10, CHILD | WS_BORDER | WS_TABSTOP, 4, 4, 30, 14}});
    EXPECT_FALSE(text.empty());
    EXPECT_LT(text.size(), 60u);
}

// List boxes.

std::vector<DLGITEMDATA> sorted_list()
{
    // LBS_NOTIFY is what makes the list report selections and double clicks to the dialog, and
    // WS_VSCROLL gives it the bar that the scroll test looks for.
    return {{"LISTBOX", "", 2017,
             CHILD | LBS_NOTIFY | LBS_SORT | WS_BORDER | WS_VSCROLL | WS_TABSTOP, 4, 4, 92, 43}};
}

// LB_GETTEXT is given no buffer size, so item texts must stay under 64 characters, terminator
// included.
std::vector<std::string> items_of(HWND dialog, int16_t id)
{
    std::vector<std::string> items;
    LRESULT count = SendDlgItemMessage(dialog, id, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        char buffer[64] = {};
        SendDlgItemMessage(dialog, id, LB_GETTEXT, static_cast<WPARAM>(i), PtrToLParam(buffer));
        items.emplace_back(buffer);
    }
    return items;
}

TEST_F(Controls, SortedListKeepsTheOrderOfLstrcmpi)
{
    HWND dialog = open(sorted_list());
    for (const char* text : {"b", "A", "_x", "[..]", "1", "a-b", "ab", "[-c-]"}) {
        SendDlgItemMessage(dialog, 2017, LB_ADDSTRING, 0, PtrToLParam(text));
    }
    // Punctuation sorts before digits and digits before letters, with case ignored. The hyphen
    // counts as a character: "[-c-]" comes before "[..]", and "a-b" before "ab".
    EXPECT_EQ(items_of(dialog, 2017),
              (std::vector<std::string>{"[-c-]", "[..]", "_x", "1", "A", "a-b", "ab", "b"}));
    DestroyWindow(dialog);
}

TEST_F(Controls, AddStringAnswersThePositionAndUnsortedListsAppend)
{
    // Both kinds of list get the same two strings. "a" after "b" lands at 1 where items are
    // appended, and at 0 where the list is sorted and "b" moves down.
    HWND dialog = open({{"LISTBOX", "", 5, CHILD | WS_BORDER, 4, 4, 92, 43}, sorted_list()[0]});
    EXPECT_EQ(SendDlgItemMessage(dialog, 5, LB_ADDSTRING, 0, PtrToLParam("b")), 0);
    EXPECT_EQ(SendDlgItemMessage(dialog, 5, LB_ADDSTRING, 0, PtrToLParam("a")), 1);
    EXPECT_EQ(SendDlgItemMessage(dialog, 2017, LB_ADDSTRING, 0, PtrToLParam("b")), 0);
    EXPECT_EQ(SendDlgItemMessage(dialog, 2017, LB_ADDSTRING, 0, PtrToLParam("a")), 0);
    DestroyWindow(dialog);
}

TEST_F(Controls, SelectionAndItemDataByMessage)
{
    HWND dialog = open(sorted_list());
    EXPECT_EQ(SendDlgItemMessage(dialog, 2017, LB_GETCURSEL, 0, 0), LB_ERR);
    for (const char* text : {"one", "two", "three"}) {
        SendDlgItemMessage(dialog, 2017, LB_ADDSTRING, 0, PtrToLParam(text));
    }
    // The list is sorted, so index 1 is "three", not the second string added.
    EXPECT_EQ(SendDlgItemMessage(dialog, 2017, LB_SETCURSEL, 1, 0), 1);
    EXPECT_EQ(SendDlgItemMessage(dialog, 2017, LB_GETCURSEL, 0, 0), 1);
    // Three items end at index 2. Asking for 3 fails and also drops the selection, which is why
    // the next query answers LB_ERR and not the earlier 1.
    EXPECT_EQ(SendDlgItemMessage(dialog, 2017, LB_SETCURSEL, 3, 0), LB_ERR);
    EXPECT_EQ(SendDlgItemMessage(dialog, 2017, LB_GETCURSEL, 0, 0), LB_ERR);
    // 70000 is more than 16 bits can hold, so this fails if the item data is cut to a word on its
    // way in or out.
    EXPECT_EQ(SendDlgItemMessage(dialog, 2017, LB_SETITEMDATA, 2, 70000), 0);
    EXPECT_EQ(SendDlgItemMessage(dialog, 2017, LB_GETITEMDATA, 2, 0), 70000);
    EXPECT_EQ(SendDlgItemMessage(dialog, 2017, LB_GETITEMDATA, 5, 0), LB_ERR);
    char buffer[8] = "x";
    EXPECT_EQ(SendDlgItemMessage(dialog, 2017, LB_GETTEXT, 7, PtrToLParam(buffer)), LB_ERR);
    EXPECT_TRUE(recorder.commands.empty());  // no LBN_SELCHANGE for LB_SETCURSEL
    SendDlgItemMessage(dialog, 2017, LB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendDlgItemMessage(dialog, 2017, LB_GETCOUNT, 0, 0), 0);
    DestroyWindow(dialog);
}

TEST_F(Controls, ClicksAndKeysNotifyTheSelection)
{
    recorder.on_init = [](HWND d) {
        for (const char* text : {"a", "b", "c", "d"}) {
            SendDlgItemMessage(d, 2017, LB_ADDSTRING, 0, PtrToLParam(text));
        }
        return TRUE;
    };
    // -5 is neither an index nor LB_ERR, so a step that did not run can't pass for an answer.
    LRESULT after_click = -5, after_key = -5;
    click(item(2017), 10, 3);
    then([&] { after_click = SendDlgItemMessage(recorder.dialog, 2017, LB_GETCURSEL, 0, 0); });
    key(VK_DOWN);
    then([&] { after_key = SendDlgItemMessage(recorder.dialog, 2017, LB_GETCURSEL, 0, 0); });
    click(item(2017), 10, 3, true);
    run(sorted_list());
    EXPECT_EQ(after_click, 0);
    EXPECT_EQ(after_key, 1);
    int selchanges = 0;
    for (const auto& command : recorder.commands) {
        selchanges += command.first == 2017 && command.second == LBN_SELCHANGE;
    }
    // The click on the first row, the Down key, and the double click each change the selection
    // once; the last one moves it back from row 1 to row 0.
    EXPECT_EQ(selchanges, 3);
    auto last_selchange = std::find(recorder.commands.rbegin(), recorder.commands.rend(),
                                    std::make_pair(int16_t{2017}, UINT{LBN_SELCHANGE}));
    auto double_click = std::find(recorder.commands.rbegin(), recorder.commands.rend(),
                                  std::make_pair(int16_t{2017}, UINT{LBN_DBLCLK}));
    ASSERT_NE(double_click, recorder.commands.rend());
    EXPECT_LT(double_click, last_selchange);  // reversed: the double click came after
}

TEST_F(Controls, TheScrollBarShowsOnlyWhileItemsDoNotFit)
{
    HWND dialog = open(sorted_list());
    HWND list = GetDlgItem(dialog, 2017);
    // The list's scroll bar is a child window of its own, so whether it shows can be read from its
    // style.
    HWND bar = GetWindow(list, GW_CHILD);
    ASSERT_NE(bar, 0);
    EXPECT_FALSE(GetWindowLong(bar, GWL_STYLE) & WS_VISIBLE);
    for (int i = 0; i < 20; ++i) {
        char text[8];
        // Two digits keep the sorted order equal to the counting order, so index 19 below is the
        // last string, "19".
        wsprintf(text, "%02d", i);
        SendMessage(list, LB_ADDSTRING, 0, PtrToLParam(text));
    }
    EXPECT_TRUE(GetWindowLong(bar, GWL_STYLE) & WS_VISIBLE);
    SendMessage(list, LB_SETCURSEL, 19, 0);
    // Selecting the last item must bring it into view, which moves the top row away from 0.
    EXPECT_GT(SendMessage(list, LB_GETTOPINDEX, 0, 0), 0);
    DestroyWindow(dialog);
}

// Scroll bars.

class ScrollArrows : public Controls {
protected:
    void SetUp() override
    {
        Controls::SetUp();
        // Records the scroll code and the sender of each WM_VSCROLL that reaches the dialog. The
        // bar's window is in the high word of lParam, and FALSE leaves the message to its normal
        // handling.
        recorder.on_message = [this](HWND, UINT message, WPARAM wParam, LPARAM lParam) {
            if (message == WM_VSCROLL) {
                m_codes.push_back(wParam);
                m_bar_id = GetDlgCtrlID(static_cast<HWND>(HIWORD(lParam)));
            }
            return FALSE;
        };
    }
    std::vector<WPARAM> m_codes;
    int16_t m_bar_id = 0;
};

std::vector<DLGITEMDATA> delay_arrows()
{
    return {{"SCROLLBAR", "", 2009, CHILD | SBS_VERT | WS_TABSTOP, 154, 32, 9, 12}};
}

TEST_F(ScrollArrows, ArrowsWithoutARangeSendLineCodesThenEndScroll)
{
    click(item(2009), 2, 2);
    click(item(2009), 2, -2);
    run(delay_arrows());
    EXPECT_EQ(m_codes, (std::vector<WPARAM>{SB_LINEUP, SB_ENDSCROLL, SB_LINEDOWN, SB_ENDSCROLL}));
    EXPECT_EQ(m_bar_id, 2009);
}

TEST_F(ScrollArrows, TheArrowKeysOfAFocusedBarScrollToo)
{
    // Each key is a press and a release, so a line code is followed by its own SB_ENDSCROLL before
    // the next key begins.
    keys({VK_UP, VK_DOWN});
    run(delay_arrows());
    EXPECT_EQ(m_codes, (std::vector<WPARAM>{SB_LINEUP, SB_ENDSCROLL, SB_LINEDOWN, SB_ENDSCROLL}));
}

TEST_F(ScrollArrows, AHeldArrowRepeats)
{
    press(item(2009), 2, 2);
    wait(700);
    release();
    run(delay_arrows());
    // How often the arrow repeats in 700 ms is left open. Three codes are the least that show a
    // repeat: two line codes and the final SB_ENDSCROLL.
    ASSERT_GE(m_codes.size(), 3u);
    EXPECT_EQ(m_codes.back(), static_cast<WPARAM>(SB_ENDSCROLL));
    // Stops one short of the end, because the last code is the SB_ENDSCROLL checked above.
    for (size_t i = 0; i + 1 < m_codes.size(); ++i) {
        EXPECT_EQ(m_codes[i], static_cast<WPARAM>(SB_LINEUP));
    }
}

TEST_F(ScrollArrows, SetScrollPosKeepsThePositionInTheRange)
{
    HWND dialog = open(delay_arrows());
    HWND bar = GetDlgItem(dialog, 2009);
    // SetScrollPos answers the position before the call, 0, which says nothing about whether the 5
    // was taken; the next line asks for that.
    EXPECT_EQ(SetScrollPos(bar, SB_CTL, 5, TRUE), 0);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 0);  // the empty range holds only 0
    SetScrollRange(bar, SB_CTL, 1, 120, FALSE);
    SetScrollPos(bar, SB_CTL, 500, TRUE);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 120);
    int16_t low = 0, high = 0;
    GetScrollRange(bar, SB_CTL, &low, &high);
    EXPECT_EQ(low, 1);
    EXPECT_EQ(high, 120);
    DestroyWindow(dialog);
}

}  // namespace
}  // namespace dialogs_test
