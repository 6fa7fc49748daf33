// The image directory dialog from template "SELECTDIRECTORY": the browse from the stored
// directory or the root, double clicks moving into directories, OK storing the shown directory
// at once and Cancel storing nothing.
#include "config/select_directory.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "host/saver_globals.h"
#include "resources/resource_ids.h"
#include "saver_fixture.h"
#include "settings/settings_store.h"
#include "test_support/case_name.h"

namespace {

namespace fs = std::filesystem;

// Runs the modal directory dialog on a real directory tree and drives it with timed steps. Run
// does not return until the dialog closes, so a test plans its steps with At beforehand, and one
// of them has to press Escape or Return. The steps run inside the dialog's own loop. Run itself
// adds one at 5 ms that records the dialog in m_dialog, which Shown, Entries and ClickEntry depend
// on, so the test's steps must come later. What was stored is checked after Run.
class SelectDirectory : public SaverFixture {
protected:
    void SetUp() override
    {
        // With links resolved, paths built from m_root equal those the system reports once a
        // directory is current.
        m_root = fs::canonical(m_platform.windows_directory()).string();
        fs::create_directories(m_root + "/photos/summer");
        fs::create_directories(m_root + "/photos/winter");
        fs::create_directories(m_root + "/other");
    }

    int16_t Run()
    {
        At(5, [this] { m_dialog = GetActiveWindow(); });
        return DialogBox(AppInstance, SELECT_DIRECTORY_TEMPLATE, 0, SELECTDIRECTORY);
    }

    std::string Shown() const
    {
        std::array<char, IMAGE_DIR_SIZE> text{};
        GetDlgItemText(m_dialog, DIRECTORY_SHOWN, text.data(), static_cast<int16_t>(text.size()));
        return text.data();
    }

    std::vector<std::string> Entries() const
    {
        std::vector<std::string> entries;
        const LRESULT count = SendDlgItemMessage(m_dialog, DIRECTORY_LIST, LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            std::array<char, 300> text{};
            SendDlgItemMessage(m_dialog, DIRECTORY_LIST, LB_GETTEXT, static_cast<WPARAM>(i),
                               PtrToLParam(text.data()));
            entries.emplace_back(text.data());
        }
        return entries;
    }

    // A mouse click, or two, on the middle of the entry's row.
    void ClickEntry(const std::string& entry, int clicks)
    {
        // LB_FINDSTRING compares only the beginning of an entry, and -1 starts the search at the
        // top. The closing bracket in the text keeps "[summer]" from matching a longer name.
        const LRESULT index =
            SendDlgItemMessage(m_dialog, DIRECTORY_LIST, LB_FINDSTRING, static_cast<WPARAM>(-1),
                               PtrToLParam(entry.c_str()));
        // A failure leaves only this helper. The later steps still run, so the dialog is still
        // closed and Run returns.
        ASSERT_NE(index, LB_ERR) << entry;
        m_platform.click_list_row(GetDlgItem(m_dialog, DIRECTORY_LIST), index, clicks, 4);
    }

    std::string StoredImageDir() const
    {
        // Twice the size of the setting, so that a stored value too long for the setting is read
        // back whole.
        std::vector<char> value(2 * IMAGE_DIR_SIZE);
        // The default tells a missing entry from one stored empty.
        GetPrivateProfileString("ScreenSaver.Brevanto", "IMAGE DIR", "<none>", value.data(),
                                static_cast<int16_t>(value.size()), "control.ini");
        return value.data();
    }

    std::string m_root;
    HWND m_dialog = 0;
};

TEST_F(SelectDirectory, StartsAtTheStoredDirectoryAndListsOnlyDirectories)
{
    WriteControlIni({{"IMAGE DIR", m_root + "/photos"}});
    // A file beside the two directories, which must not show up in the list.
    std::ofstream(m_root + "/photos/A.IMJ") << "x";
    std::vector<std::string> entries;
    std::string shown;
    At(100, [&] {
        entries = Entries();
        shown = Shown();
        m_platform.key(VK_ESCAPE);
    });
    // The result is 1 after Cancel as well as after OK, so it does not tell whether anything was
    // stored.
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(shown, m_root + "/photos");
    EXPECT_EQ(entries, (std::vector<std::string>{"[..]", "[summer]", "[winter]"}));
}

TEST_F(SelectDirectory, DoubleClicksMoveAndOkStoresTheShownDirectoryAtOnce)
{
    WriteControlIni({{"IMAGE DIR", m_root + "/photos"}});
    // The steps lie 100 ms apart, which gives each double click time to refill the list before the
    // next step looks an entry up in it.
    At(100, [&] { ClickEntry("[winter]", 2); });
    At(200, [&] {
        EXPECT_EQ(Shown(), m_root + "/photos/winter");
        EXPECT_EQ(Entries(), std::vector<std::string>{"[..]"});
        ClickEntry("[..]", 2);
    });
    At(300, [&] {
        EXPECT_EQ(Shown(), m_root + "/photos");
        ClickEntry("[summer]", 2);
    });
    // A single click only selects: the directory shown is what OK stores.
    At(400, [&] { ClickEntry("[..]", 1); });
    At(500, [&] {
        EXPECT_EQ(Shown(), m_root + "/photos/summer");
        m_platform.key(VK_RETURN);
    });
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(StoredImageDir(), m_root + "/photos/summer");
    // OK changes the settings in memory along with control.ini.
    EXPECT_EQ(std::string(SaverSettings.imageDir.data()), m_root + "/photos/summer");
}

TEST_F(SelectDirectory, CancelAfterBrowsingStoresNothing)
{
    WriteControlIni({{"IMAGE DIR", m_root + "/photos"}});
    At(100, [&] { ClickEntry("[summer]", 2); });
    At(200, [&] { m_platform.key(VK_ESCAPE); });
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(StoredImageDir(), m_root + "/photos");
    EXPECT_EQ(std::string(SaverSettings.imageDir.data()), m_root + "/photos");
}

TEST_F(SelectDirectory, ARelativeDirectoryComesBackAsAFullPath)
{
    // "photos" can only be found from here. OK is pressed without any browsing, and the stored
    // value still changes from the relative name to the full path.
    ASSERT_EQ(chdir(m_root.c_str()), 0);
    WriteControlIni({{"IMAGE DIR", "photos"}});
    At(100, [&] { m_platform.key(VK_RETURN); });
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(StoredImageDir(), m_root + "/photos");
}

struct FallbackCase {
    const char* name;
    std::string stored;
};

void PrintTo(const FallbackCase& c, std::ostream* out)
{
    *out << c.name;
}

class SelectDirectoryFallback : public SelectDirectory,
                                public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(SelectDirectoryFallback, StartsAtTheRoot)
{
    WriteControlIni({{"IMAGE DIR", GetParam().stored}});
    std::string shown;
    At(100, [&] {
        shown = Shown();
        m_platform.key(VK_ESCAPE);
    });
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(shown, "/");
    // The root is only where the browse begins; Cancel leaves even an unusable stored value as it
    // was.
    EXPECT_EQ(StoredImageDir(), GetParam().stored) << "nothing is stored";
}

// The first path fits but names nothing. The second is a slash and IMAGE_DIR_SIZE + 10 letters, so
// it is too long before anything is looked up.
INSTANTIATE_TEST_SUITE_P(
    Stored, SelectDirectoryFallback,
    ::testing::Values(FallbackCase{"Missing", "/no/such/directory"},
                      // Longer than the image directory can hold: never cut to another place.
                      FallbackCase{"TooLong", "/" + std::string(IMAGE_DIR_SIZE + 10, 'd')}),
    test_support::case_name);

}  // namespace
