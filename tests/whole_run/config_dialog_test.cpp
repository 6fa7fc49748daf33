// Whole configuration runs: WinMain "/c" on the headless platform, the dialog answered by
// scripted clicks and keys, checked by what it shows, the screenshots and what control.ini
// holds afterwards.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "config_dialog_run.h"
#include "help_viewer.h"
#include "host/saver_globals.h"
#include "password/password_encoding.h"
#include "resources/resource_ids.h"
#include "saver_scene.h"

namespace {

namespace fs = std::filesystem;
using scene::Photo;

// Tests queue timed steps on m_run before Run starts the program; the steps then run while the
// dialog is up, and each one checks what the step before it caused and makes the next click.
// Prepare must come before Run, because the dialog takes its photos and settings from what it
// writes. Checked, Enabled, Text and Selected ask the live dialog, so they belong inside steps,
// while Setting and ControlIni read what has been stored and can also be used after Run. Each
// script closes the dialog itself, by OK, Enter or Escape, and Run then gives 1.
const std::vector<Photo> PHOTOS = {
    {"AB9301.IMJ", 64, 48, 0xC02020},
    {"AB9302.IMJ", 64, 48, 0x20C020},
    {"AB9303.IMJ", 64, 48, 0x2020C0},
};

class ConfigRun : public ConfigDialogRun {
protected:
    // Writes the photos first and then a control.ini that points at them. Settings that a test
    // leaves out are simply absent from the file, so the dialog has to find its own defaults for
    // them.
    void Prepare(std::map<std::string, std::string> settings, const std::string& password = "")
    {
        scene::WritePhotos(Folder(), PHOTOS);
        // emplace does not overwrite, so a test that passes its own IMAGE DIR keeps it, and the
        // others get the folder just filled.
        settings.emplace("IMAGE DIR", Folder());
        scene::WriteControlIni(Windows(), settings, password);
        // Must follow the write, since the tests of Cancel compare the final file with this text
        // byte for byte. A test that writes control.ini again afterwards makes it stale.
        m_before = ControlIni();
    }

    // A click at a point of a control's client area.
    void ClickAt(HWND control, int x, int y)
    {
        // The casts are needed because POINT holds 16-bit coordinates here and braces refuse a
        // narrowing int. The point starts relative to the control and is turned into screen
        // coordinates, which the platform's click takes.
        POINT where{static_cast<int16_t>(x), static_cast<int16_t>(y)};
        ClientToScreen(control, &where);
        m_platform.click(where.x, where.y);
    }
    // The arrows of the delay's scroll bar: the upper one at its top, the lower at its bottom.
    void ClickArrow(bool up)
    {
        // Both points lie two pixels inside their end. With a client height of 20 the rows run
        // from 0 to 19, so the upper click lands on row 2 and the lower one on row 20 - 3 = 17.
        RECT rect{};
        GetClientRect(Control(CYCLE_DELAY_ARROWS), &rect);
        ClickAt(Control(CYCLE_DELAY_ARROWS), rect.right / 2, up ? 2 : rect.bottom - 3);
    }

    bool Checked(int16_t id) const { return IsDlgButtonChecked(Dialog(), id) != 0; }
    bool Enabled(int16_t id) const { return IsWindowEnabled(Control(id)) != FALSE; }
    std::string Text(int16_t id) const
    {
        // A longer text would be cut to 255 characters and its terminator. Leading blanks are
        // kept, which is why the delay is compared with " 119" and not "119".
        std::array<char, 256> text{};
        GetDlgItemText(Dialog(), id, text.data(), static_cast<int16_t>(text.size()));
        return text.data();
    }
    // Gives the row in the list box, or LB_ERR when no row is selected. The row is a place in the
    // sorted labels and can differ from the photo's index that INDEX stores.
    LRESULT Selected() const
    {
        return SendDlgItemMessage(Dialog(), PHOTO_LIST_BOX, LB_GETCURSEL, 0, 0);
    }
    void ClickLabel(LRESULT index) { m_platform.click_list_row(Control(PHOTO_LIST_BOX), index); }

    // Binary mode keeps the line ends as they are, so two results can be compared exactly. A file
    // that cannot be opened gives an empty string.
    std::string ControlIni() const
    {
        std::ifstream file(Windows() + "/control.ini", std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    std::string m_before;
};

TEST_F(ConfigRun, ShowsTheStoredSettingsAndOkWritesThemBackWithTheClicks)
{
    // A display mode and a colour outside their groups are shown as Cycle and Color, and kept.
    Prepare({{"CYCLE_DELAY", "119"},
             {"DISPLAY", "7"},
             {"COLOR FLAG", "0"},
             {"PWProtected", "2"},
             {"INDEX", "1"}});
    m_run.ShotAt(100, "start");
    // 2004 to 2006 are the display group and 2019 and 2020 the colour group. The stored 7 and 0
    // match no button, so the first button of each group is shown.
    m_run.At(150, [&] {
        EXPECT_TRUE(Checked(2004));
        EXPECT_FALSE(Checked(2005) || Checked(2006));
        EXPECT_TRUE(Checked(2019));
        EXPECT_FALSE(Checked(2020));
        EXPECT_FALSE(Enabled(PHOTO_LIST_BOX)) << "the list is for the Select mode";
        EXPECT_EQ(Text(CYCLE_DELAY_TEXT), " 119");
        EXPECT_TRUE(Enabled(SET_PASSWORD_BUTTON));
        EXPECT_EQ(Labels(),
                  (std::vector<std::string>{"Photo - 9301", "Photo - 9302", "Photo - 9303"}));
        EXPECT_EQ(Selected(), 1);
        // The first click takes 119 to 120, and the second, in the next step, meets the upper
        // limit and must change nothing.
        ClickArrow(true);
    });
    m_run.At(250, [&] {
        EXPECT_EQ(Text(CYCLE_DELAY_TEXT), " 120");
        ClickArrow(true);
    });
    m_run.At(350, [&] {
        EXPECT_EQ(Text(CYCLE_DELAY_TEXT), " 120") << "the delay stops at 120";
        // Two clicks on the check box take PWProtected from 2 to 3 and back to 2. The password
        // button has to stay enabled through both, and the value stored at the end is the 2 it
        // started from.
        Click(Control(PASSWORD_CHECK_BOX));
    });
    m_run.At(450, [&] {
        EXPECT_TRUE(Enabled(SET_PASSWORD_BUTTON)) << "2 became 3";
        Click(Control(PASSWORD_CHECK_BOX));
    });
    m_run.At(550, [&] {
        EXPECT_TRUE(Enabled(SET_PASSWORD_BUTTON)) << "3 became 2";
        EXPECT_EQ(Setting("CYCLE_DELAY"), "119") << "nothing is written before OK";
        Click(Control(IDOK));
    });
    EXPECT_EQ(m_run.Run("/c"), 1);
    EXPECT_EQ(Setting("CYCLE_DELAY"), "120");
    EXPECT_EQ(Setting("PWProtected"), "2");
    // No button of either group was clicked, so OK must write the odd values back and not the 2004
    // and 2019 that the dialog showed in their place.
    EXPECT_EQ(Setting("DISPLAY"), "7");
    EXPECT_EQ(Setting("COLOR FLAG"), "0");
    EXPECT_EQ(Setting("INDEX"), "1");
    EXPECT_EQ(Dialog(), 0);
}

TEST_F(ConfigRun, TheButtonsOfEachGroupTheListAndTheLowerArrow)
{
    Prepare({{"CYCLE_DELAY", "2"}, {"DISPLAY", "2004"}, {"PWProtected", "0"}});
    m_run.At(100, [&] {
        EXPECT_FALSE(Enabled(SET_PASSWORD_BUTTON));
        // Button 2005 is the Select mode and enables the photo list, without which the click on a
        // row in the next step would do nothing.
        Click(Control(2005));
    });
    m_run.At(200, [&] {
        EXPECT_TRUE(Enabled(PHOTO_LIST_BOX));
        ClickLabel(2);
    });
    m_run.At(300, [&] {
        EXPECT_EQ(Selected(), 2);
        Click(Control(2020));
    });
    // The delay goes from 2 to 1 here, and the second click on the lower arrow must leave it at 1.
    m_run.At(400, [&] { ClickArrow(false); });
    m_run.At(500, [&] {
        EXPECT_EQ(Text(CYCLE_DELAY_TEXT), " 1");
        ClickArrow(false);
    });
    m_run.At(600, [&] {
        EXPECT_EQ(Text(CYCLE_DELAY_TEXT), " 1") << "the delay stops at 1";
        Click(Control(PASSWORD_CHECK_BOX));
    });
    m_run.ShotAt(700, "changed");
    m_run.At(750, [&] {
        EXPECT_TRUE(Checked(PASSWORD_CHECK_BOX));
        EXPECT_TRUE(Enabled(SET_PASSWORD_BUTTON));
        // Leaving the Select mode disables the list but must not lose its choice: INDEX is still
        // stored as 2 at the end, beside DISPLAY 2006.
        Click(Control(2006));
    });
    m_run.At(850, [&] {
        EXPECT_FALSE(Enabled(PHOTO_LIST_BOX));
        Click(Control(IDOK));
    });
    EXPECT_EQ(m_run.Run("/c"), 1);
    EXPECT_EQ(Setting("CYCLE_DELAY"), "1");
    EXPECT_EQ(Setting("PWProtected"), "1");
    EXPECT_EQ(Setting("DISPLAY"), "2006");
    EXPECT_EQ(Setting("COLOR FLAG"), "2020");
    EXPECT_EQ(Setting("INDEX"), "2");
}

// By file name AAZZ01 is photo 0 and BB0001 is photo 1, but the list sorts by label, so "Photo -
// 0001" takes row 0 and "Photo - ZZ01" row 1. INDEX 0 must therefore select row 1, and a click on
// row 0 must store 1. Code that took the row for the index would fail both checks.
TEST_F(ConfigRun, ALabelStoresItsPhotosIndexWhereTheSortOfLabelsDiffers)
{
    // The names sort ZZ before 00 in the catalogue's order, their labels the other way round.
    scene::WritePhotos(Folder(), {{"AAZZ01.IMJ", 32, 32, 0xFF0000}, {"BB0001.IMJ", 32, 32, 0xFF}});
    scene::WriteControlIni(Windows(),
                           {{"IMAGE DIR", Folder()}, {"DISPLAY", "2005"}, {"INDEX", "0"}});
    m_run.At(100, [&] {
        EXPECT_EQ(Labels(), (std::vector<std::string>{"Photo - 0001", "Photo - ZZ01"}));
        EXPECT_EQ(Selected(), 1) << "photo 0 is the second label";
        ClickLabel(0);
    });
    m_run.At(200, [&] { Click(Control(IDOK)); });
    EXPECT_EQ(m_run.Run("/c"), 1);
    EXPECT_EQ(Setting("INDEX"), "1") << "the first label is photo 1";
}

TEST_F(ConfigRun, CancelWritesNothingButTheNewDirectoryStays)
{
    Prepare({{"CYCLE_DELAY", "30"}, {"DISPLAY", "2005"}, {"INDEX", "1"}});
    scene::WritePhotos(Folder("photos/more"), {{"CD7001.IMJ", 32, 32, 0xFFFFFF}});
    // Filled in by one step and used by later ones. The lambdas capture it by reference, which is
    // sound because they run inside Run, before this function returns.
    HWND browser = 0;
    m_run.At(100, [&] {
        // The delay becomes 31 and the colour 2020 in the dialog alone. They are there to be
        // thrown away, so that the comparison at the end shows that Cancel wrote neither.
        ClickArrow(true);
        Click(Control(2020));
        Click(Control(DIRECTORY_BUTTON));
    });
    m_run.At(300, [&] {
        browser = m_platform.find_window(nullptr, "Select Image Directory");
        ASSERT_NE(browser, 0);
        EXPECT_EQ(GetWindow(browser, GW_OWNER), 0) << "no owner in configuration mode";
        EXPECT_TRUE(IsWindowEnabled(Dialog())) << "the configuration dialog stays usable";
        // Starting after row -1 searches the list from its top. Subdirectories are listed in
        // brackets, hence "[more]".
        const LRESULT index = SendDlgItemMessage(browser, 101, LB_FINDSTRING,
                                                 static_cast<WPARAM>(-1), PtrToLParam("[more]"));
        // A failed ASSERT leaves only this lambda; the steps queued after it still run, and so the
        // script still reaches the Escape that ends the dialog.
        ASSERT_NE(index, LB_ERR);
        m_platform.click_list_row(GetDlgItem(browser, 101), index, 2);
    });
    m_run.ShotAt(400, "browser");
    m_run.At(450, [&] { Click(GetDlgItem(browser, IDOK)); });
    m_run.At(550, [&] {
        EXPECT_EQ(m_platform.find_window(nullptr, "Select Image Directory"), 0);
        // The path is compared in its canonical form, because the directory was reached by
        // browsing and not by the spelling that Folder gives.
        EXPECT_EQ(Setting("IMAGE DIR"), fs::canonical(Folder("photos/more")).string())
            << "written at once";
        EXPECT_EQ(Labels(), std::vector<std::string>{"Photo - 7001"});
        EXPECT_EQ(Selected(), LB_ERR) << "index 1 is past the new list";
        m_platform.key(VK_ESCAPE);
    });
    EXPECT_EQ(m_run.Run("/c"), 1);
    std::string expected = m_before;
    // Swaps the one line in the text kept by Prepare, from "IMAGE DIR=" up to its newline, which
    // stays. Any other byte that differs from the file then fails the test. Prepare put that line
    // there, so the search finds it.
    const size_t at = expected.find("IMAGE DIR=");
    expected.replace(at, expected.find('\n', at) - at,
                     "IMAGE DIR=" + fs::canonical(Folder("photos/more")).string());
    EXPECT_EQ(ControlIni(), expected) << "only the directory changed";
}

// Both directories hold a photo with index 1, so unlike in the test before, the stored index still
// fits the rebuilt list and must be selected again.
TEST_F(ConfigRun, AfterADirectoryChangeTheOldIndexIsSelected)
{
    Prepare({{"DISPLAY", "2005"}, {"INDEX", "1"}});
    scene::WritePhotos(Folder("two"), {{"XY0101.IMJ", 32, 32, 0xFF}, {"XY0202.IMJ", 32, 32, 0xFF}});
    // Written after Prepare's file to make "two" the directory in use. The browser's OK then needs
    // no navigation.
    scene::WriteControlIni(Windows(),
                           {{"IMAGE DIR", Folder("two")}, {"DISPLAY", "2005"}, {"INDEX", "1"}});
    // The browser starts in "two" and its OK stores it as it is.
    m_run.At(100, [&] { Click(Control(DIRECTORY_BUTTON)); });
    m_run.At(300, [&] {
        const HWND browser = m_platform.find_window(nullptr, "Select Image Directory");
        ASSERT_NE(browser, 0);
        Click(GetDlgItem(browser, IDOK));
    });
    m_run.At(400, [&] {
        EXPECT_EQ(Labels(), (std::vector<std::string>{"Photo - 0101", "Photo - 0202"}));
        EXPECT_EQ(Selected(), 1);
        m_platform.key(VK_ESCAPE);
    });
    EXPECT_EQ(m_run.Run("/c"), 1);
}

TEST_F(ConfigRun, TheBrowsersCancelStoresNothingAndTheListIsBuiltAgain)
{
    Prepare({{"DISPLAY", "2005"}, {"INDEX", "0"}});
    m_run.At(100, [&] { Click(Control(DIRECTORY_BUTTON)); });
    m_run.At(300, [&] {
        // Photos that arrived meanwhile show up once the browser has closed.
        scene::WritePhotos(Folder(), {{"AB9300.IMJ", 32, 32, 0xFF}});
        m_platform.key(VK_ESCAPE);
    });
    m_run.At(400, [&] {
        EXPECT_EQ(m_platform.find_window(nullptr, "Select Image Directory"), 0);
        // Three photos from Prepare and the one added while the browser was open. With the list of
        // before the browser it would still be 3.
        EXPECT_EQ(Labels().size(), 4u);
        // The first Escape closed the browser; this one closes the configuration dialog.
        m_platform.key(VK_ESCAPE);
    });
    EXPECT_EQ(m_run.Run("/c"), 1);
    EXPECT_EQ(ControlIni(), m_before);
}

TEST_F(ConfigRun, SetPasswordRunsChangePasswordAndTheFocusGoesToOk)
{
    Prepare({{"PWProtected", "1"}});
    m_run.At(100, [&] { Click(Control(SET_PASSWORD_BUTTON)); });
    m_run.At(200, [&] {
        const HWND change = GetActiveWindow();
        std::array<char, 64> caption{};
        GetWindowText(change, caption.data(), static_cast<int16_t>(caption.size()));
        EXPECT_STREQ(caption.data(), "Change Password");
        EXPECT_EQ(GetWindow(change, GW_OWNER), Dialog());
        EXPECT_FALSE(IsWindowEnabled(Dialog())) << "owned, so the owner waits";
    });
    // The password is typed, Tab goes to the second field, and the same word is typed again. The
    // screenshot comes before the Enter at 700, while both fields are filled.
    m_run.Script("300 type opensesame\n400 key 0x09\n500 type opensesame\n");
    m_run.ShotAt(600, "change_password");
    m_run.Script("700 key 0x0D\n");
    m_run.At(800, [&] {
        EXPECT_EQ(GetFocus(), Control(IDOK));
        // The configuration ends by Cancel, yet the new password must be in control.ini: it is
        // stored by its own dialog and does not wait for OK here.
        m_platform.key(VK_ESCAPE);
    });
    EXPECT_EQ(m_run.Run("/c"), 1);
    // ScramblePassword works in place on the ten characters, giving the form that the file is
    // expected to hold. Comparing with the plain word would fail.
    std::string stored = "opensesame";
    ScramblePassword(stored.data());
    std::array<char, 32> value{};
    GetPrivateProfileString("ScreenSaver", "Password", "", value.data(), 32, "control.ini");
    EXPECT_EQ(value.data(), stored);
}

TEST_F(ConfigRun, TheAboutBoxStandsAloneAndOkClosesIt)
{
    Prepare({});
    HWND about = 0;
    m_run.At(100, [&] { Click(Control(ABOUT_BUTTON)); });
    m_run.At(200, [&] {
        about = m_platform.find_window(nullptr, "About");
        ASSERT_NE(about, 0);
        EXPECT_EQ(GetWindow(about, GW_OWNER), 0);
        std::vector<std::string> texts;
        HICON icon = 0;
        // Walks the children in their window order, so the positions checked in texts depend on
        // the order of the controls in the dialog.
        for (HWND child = GetWindow(about, GW_CHILD); child != 0;
             child = GetWindow(child, GW_HWNDNEXT)) {
            // The type of a static control is a number in the low four bits and not a flag, so the
            // whole field is compared. The icon is left out of texts, which keeps its count at
            // seven.
            if ((GetWindowLong(child, GWL_STYLE) & 0x0F) == SS_ICON) {
                icon = static_cast<HICON>(SendMessage(child, STM_GETICON, 0, 0));
                continue;
            }
            std::array<char, 128> text{};
            GetWindowText(child, text.data(), static_cast<int16_t>(text.size()));
            texts.emplace_back(text.data());
        }
        EXPECT_EQ(icon, LoadIcon(AppInstance, MAKEINTRESOURCE(100)));
        // Has to be an ASSERT, because the checks that follow index into texts.
        ASSERT_EQ(texts.size(), 7u);
        EXPECT_EQ(texts[0], "Brevanto");
        EXPECT_EQ(texts[1], "Version 2.3");
        EXPECT_EQ(texts[4], "&Ok");
    });
    m_run.ShotAt(300, "about");
    m_run.At(350, [&] { Click(GetDlgItem(about, IDOK)); });
    m_run.At(450, [&] {
        EXPECT_EQ(m_platform.find_window(nullptr, "About"), 0);
        m_platform.key(VK_ESCAPE);
    });
    EXPECT_EQ(m_run.Run("/c"), 1);
}

TEST_F(ConfigRun, HelpOpensTheContentsAndBothEndsQuitIt)
{
    Prepare({});
    fs::copy_file(fs::path(VORNELIX_SOURCE_DIR) / "data/help/vornelix.hlp",
                  Folder("") + "vornelix.hlp");
    HWND dialog = 0;
    m_run.At(100, [&] {
        // Kept in a local because Dialog() gives 0 once the dialog has closed, and the last check
        // still needs the handle to ask whether a viewer belongs to it.
        dialog = Dialog();
        Click(Control(CONFIGURE_HELP_BUTTON));
    });
    m_run.At(200, [&] {
        const auto viewer = user::help::viewer_of(dialog);
        ASSERT_TRUE(viewer.has_value());
        EXPECT_EQ(fs::path(viewer->path).filename(), "vornelix.hlp");
        EXPECT_EQ(viewer->topic, 1u);
        // F1 here is taken by the help key and ignored by this dialog.
        SetActiveWindow(dialog);
        m_platform.key(VK_F1);
    });
    m_run.At(300, [&] {
        // Had F1 opened or raised the help viewer, the dialog would no longer be the active
        // window.
        EXPECT_EQ(GetActiveWindow(), dialog);
        Click(Control(IDOK));
    });
    EXPECT_EQ(m_run.Run("/c"), 1);
    EXPECT_FALSE(user::help::viewer_of(dialog).has_value());
}

// The configuration rows of the run-mode table, each ended once by OK and once by Cancel.
struct ModeCase {
    // Becomes part of the test's name, where GoogleTest allows no blanks, slashes or colons; so
    // "/c" is spelled SlashC.
    const char* name;
    const char* commandLine;
    // Whether the window that was active at the start must become the dialog's owner.
    bool owned;
};

void PrintTo(const ModeCase& c, std::ostream* out)
{
    *out << c.name;
}

class ConfigRunMode : public ConfigRun,
                      public ::testing::WithParamInterface<std::tuple<ModeCase, bool>> {};

TEST_P(ConfigRunMode, ShowsTheDialogAndEndsWithOne)
{
    const ModeCase& mode = std::get<0>(GetParam());
    const bool ok = std::get<1>(GetParam());
    Prepare({{"CYCLE_DELAY", "10"}});
    // Takes the part of the window from which the configuration is opened. It must be active
    // before Run, because the owned cases expect exactly this window as owner.
    const HWND active = CreateWindow("STATIC", "Control Panel", WS_POPUP | WS_VISIBLE | WS_CAPTION,
                                     300, 300, 200, 100, 0, 0, AppInstance, nullptr);
    SetActiveWindow(active);
    m_platform.run_until_idle();
    // A value that is neither the window above nor 0, so that the check of the owner fails if the
    // step at 100 never gets as far as setting it.
    HWND owner = static_cast<HWND>(0xFFFF);
    m_run.At(100, [&] {
        ASSERT_NE(Dialog(), 0);
        owner = GetWindow(Dialog(), GW_OWNER);
        ClickArrow(true);
    });
    m_run.At(200, [&] { m_platform.key(ok ? VK_RETURN : VK_ESCAPE); });
    EXPECT_EQ(m_run.Run(mode.commandLine), 1);
    EXPECT_EQ(owner, mode.owned ? active : 0);
    // The click took the delay from 10 to 11; Enter stores it and Escape leaves the 10.
    EXPECT_EQ(Setting("CYCLE_DELAY"), ok ? "11" : "10");
}

// Seven command lines, each with false and true, make 14 tests, named like SlashCCancel and
// SlashCOk.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, ConfigRunMode,
    ::testing::Combine(::testing::Values(ModeCase{"SlashC", "/c", true},
                                         ModeCase{"DashC", "-c", true},
                                         ModeCase{"PlainC", "c", true},
                                         ModeCase{"Empty", "", false},
                                         ModeCase{"SlashSBlank", "/s ", false},
                                         ModeCase{"SlashSHandle", "/s:1234", false},
                                         ModeCase{"SlashCHandle", "/c:1234", false}),
                       ::testing::Bool()),
    [](const auto& param_info) {
        return std::string(std::get<0>(param_info.param).name) +
               (std::get<1>(param_info.param) ? "Ok" : "Cancel");
    });

}  // namespace
