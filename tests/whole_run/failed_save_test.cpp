// Whole configuration runs in a Windows directory that refuses writes: OK, the image directory
// dialog's OK and Wallpaper each tell in a message box what could not be saved, their dialog
// stays open to try again or cancel, and nothing is left half-written.
#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "config_dialog_run.h"
#include "failing_directory.h"
#include "kernel/file_io.h"
#include "resources/resource_ids.h"
#include "saver_scene.h"
#include "test_support/case_name.h"
#include "test_support/message_box.h"

namespace {

namespace fs = std::filesystem;

// FailedSaveRun supplies the files, the snapshot of the Windows directory and the record of
// message boxes; FailedSave adds a directory that can be broken and mended. The order matters:
// SetUp mounts the file system for the full case, Prepare writes the files and takes the snapshot,
// Break makes writes fail, and only then does Run start the program. During the run a step answers
// the message box, and the next one compares the directory with the snapshot and then either
// cancels or mends and tries again. The boxes are checked after Run, when their number is final.
constexpr const char* BROWSER = "Select Image Directory";

// Compared with the box in full, so a change of wording in the program has to be made here too.
// The %s stands for the names of the settings, separated by commas.
constexpr const char* SETTINGS_NOT_SAVED =
    "These settings could not be saved: %s.\n\nCheck that the settings can be written, and then "
    "choose Ok again, or Cancel to leave them unsaved.";
constexpr const char* DIRECTORY_NOT_SAVED =
    "The image directory could not be saved.\n\nCheck that the settings can be written, and then "
    "try again.";
constexpr const char* WALLPAPER_NOT_SAVED =
    "The wallpaper could not be saved.\n\nCheck that the Windows directory can be written, and "
    "then try again.";
constexpr const char* WALLPAPER_NOT_SET =
    "The wallpaper was saved, but it could not be made the desktop background.\n\nCheck that the "
    "settings can be written, and then try again.";

std::string SettingsNotSaved(const std::string& names)
{
    std::string text = SETTINGS_NOT_SAVED;
    // Replaces the two characters of %s, so "Password Protected" gives "could not be saved:
    // Password Protected." and leaves the rest alone.
    return text.replace(text.find("%s"), 2, names);
}

class FailedSaveRun : public ConfigDialogRun {
protected:
    // The main folder gets two photos and photos/more just one, so the number of labels tells
    // which directory the list was built from.
    void Prepare(std::map<std::string, std::string> settings)
    {
        scene::WritePhotos(Folder(),
                           {{"AB9301.IMJ", 64, 48, 0xC02020}, {"AB9302.IMJ", 64, 48, 0x20C020}});
        scene::WritePhotos(Folder("photos/more"), {{"CD7001.IMJ", 32, 32, 0xFFFFFF}});
        settings.emplace("IMAGE DIR", Folder());
        scene::WriteControlIni(Windows(), settings);
        // Taken after the last write and before anything is broken, so it holds the state that a
        // failed save has to leave behind.
        m_before = Files();
    }

    // Takes note of the message box that is up at ms and answers it with Enter.
    void AnswerBoxAt(uint64_t ms)
    {
        // Steps go on running while the box waits for its answer, and the box is then the active
        // window. Its contents are copied before Enter closes it.
        m_run.At(ms, [this] {
            m_boxes.push_back(test_support::read_message_box(GetActiveWindow()));
            m_platform.key(VK_RETURN);
        });
    }
    void ExpectOneBox(const std::string& text) const
    {
        // Exactly one box also means that the second try, after mending, raised no further
        // message. It is an ASSERT because the next lines read the first element.
        ASSERT_EQ(m_boxes.size(), 1u);
        EXPECT_EQ(m_boxes[0].caption, "Brevanto Calendar");
        EXPECT_EQ(m_boxes[0].text, text);
    }

    // Every file of the Windows directory, photos aside, with its bytes: what a failed save
    // must leave as it was, with no new file beside them.
    std::map<std::string, std::string> Files() const
    {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(Windows())) {
            // The empty lock file that a profile write takes beside its file is no settings.
            const bool lock = entry.path().extension() == ".lock";
            // The photos drop out because they lie in subdirectories, which are neither regular
            // files nor entered. The filler is what Break writes to use up the space, not
            // something the program saved.
            if (entry.is_regular_file() && entry.path().filename() != "filler" && !lock) {
                std::ifstream file(entry.path(), std::ios::binary);
                std::stringstream bytes;
                bytes << file.rdbuf();
                files[entry.path().filename().string()] = bytes.str();
            }
        }
        return files;
    }

    std::map<std::string, std::string> m_before;
    std::vector<test_support::MessageBoxContents> m_boxes;
};

enum class Fault { READ_ONLY, FULL };

struct FaultCase {
    // Used for the test's name and for printing the parameter.
    const char* name;
    Fault fault;
    bool mendAndRetry;  // after the message: make the directory writable and try again
};

void PrintTo(const FaultCase& fault, std::ostream* out)
{
    *out << fault.name;
}

class FailedSave : public FailedSaveRun, public ::testing::WithParamInterface<FaultCase> {
protected:
    // Skipping here keeps the test's body from running at all, so a system without such mounts
    // reports a skip and not a failure.
    void SetUp() override
    {
        // The full file system hides what the directory held, so it comes before any file.
        if (GetParam().fault == Fault::FULL) {
            m_full.emplace(Windows());
            std::string reason;
            if (!m_full->Mounted(reason)) {
                GTEST_SKIP() << "no file system of the test's own can be mounted here: " << reason;
            }
        }
    }

    // Call it after Prepare, whose writes would fail otherwise. The read-only directory is made
    // here because its constructor takes the write permission away at once, whereas the full one
    // has been mounted since SetUp and just needs filling.
    void Break()
    {
        if (m_full) {
            m_full->Fill();
        } else {
            m_readOnly.emplace(Windows());
        }
    }
    // Needs an earlier Break: in the read-only case m_readOnly is empty until then and must not be
    // dereferenced.
    void Mend()
    {
        if (m_full) {
            m_full->Mend();
        } else {
            m_readOnly->Mend();
        }
    }

    // As members of the derived class these are destroyed before those of the base, so the
    // directory is unmounted or writable again before the fixture's own parts go.
    std::optional<failing::FullDirectory> m_full;
    std::optional<failing::ReadOnlyDirectory> m_readOnly;
};

TEST_P(FailedSave, OkNamesTheSettingsNotSavedAndTheDialogStaysOpen)
{
    Prepare({{"PWProtected", "0"}, {"CYCLE_DELAY", "30"}, {"DISPLAY", "2004"}});
    Break();
    m_run.At(100, [&] { Click(Control(PASSWORD_CHECK_BOX)); });
    m_run.At(200, [&] { Click(Control(IDOK)); });
    AnswerBoxAt(300);
    m_run.At(400, [&] {
        ASSERT_NE(Dialog(), 0) << "still open";
        EXPECT_TRUE(IsWindowVisible(Dialog()));
        EXPECT_EQ(GetActiveWindow(), Dialog());
        // The click at 100 must survive the failed OK, because the second try stores what the
        // dialog still shows: PWProtected goes from 0 to 1 there.
        EXPECT_TRUE(IsDlgButtonChecked(Dialog(), PASSWORD_CHECK_BOX)) << "nothing chosen is lost";
        EXPECT_EQ(Files(), m_before) << "nothing half-written";
        if (GetParam().mendAndRetry) {
            Mend();
            Click(Control(IDOK));
        } else {
            m_platform.key(VK_ESCAPE);
        }
    });
    EXPECT_EQ(m_run.Run("/c"), 1);
    // Nothing can be written, so the message has to name the settings one after another and not
    // stop at the first failure.
    ExpectOneBox(SettingsNotSaved(
        "Cycle delay, Password Protected, Display Options, Color Options, Selected photo"));
    EXPECT_EQ(Dialog(), 0);
    if (GetParam().mendAndRetry) {
        EXPECT_EQ(Setting("PWProtected"), "1");
        EXPECT_EQ(Setting("CYCLE_DELAY"), "30");
    } else {
        EXPECT_EQ(Files(), m_before) << "Cancel leaves everything as it was";
    }
}

TEST_P(FailedSave, TheBrowsersOkTellsAndKeepsTheOldDirectory)
{
    Prepare({{"DISPLAY", "2005"}});
    Break();
    HWND browser = 0;
    m_run.At(100, [&] { Click(Control(DIRECTORY_BUTTON)); });
    m_run.At(300, [&] {
        browser = m_platform.find_window(nullptr, BROWSER);
        ASSERT_NE(browser, 0);
        const LRESULT index = SendDlgItemMessage(browser, DIRECTORY_LIST, LB_FINDSTRING,
                                                 static_cast<WPARAM>(-1), PtrToLParam("[more]"));
        ASSERT_NE(index, LB_ERR);
        m_platform.click_list_row(GetDlgItem(browser, DIRECTORY_LIST), index, 2);
    });
    m_run.At(400, [&] { Click(GetDlgItem(browser, IDOK)); });
    AnswerBoxAt(500);
    m_run.At(600, [&] {
        ASSERT_EQ(m_platform.find_window(nullptr, BROWSER), browser) << "still open";
        // The failed OK leaves the old directory in control.ini, although the browser already
        // stands in photos/more.
        EXPECT_EQ(Setting("IMAGE DIR"), Folder());
        if (GetParam().mendAndRetry) {
            Mend();
            Click(GetDlgItem(browser, IDOK));
        } else {
            m_platform.key(VK_ESCAPE);
        }
    });
    // By now the browser has closed in both cases, by its second OK or by Escape, so a single
    // Escape ends the configuration dialog.
    m_run.At(700, [&] {
        EXPECT_EQ(m_platform.find_window(nullptr, BROWSER), 0);
        // The list is built from the directory that control.ini holds.
        EXPECT_EQ(Labels().size(), GetParam().mendAndRetry ? 1u : 2u);
        m_platform.key(VK_ESCAPE);
    });
    EXPECT_EQ(m_run.Run("/c"), 1);
    ExpectOneBox(DIRECTORY_NOT_SAVED);
    if (GetParam().mendAndRetry) {
        EXPECT_EQ(Setting("IMAGE DIR"), fs::canonical(Folder("photos/more")).string());
    } else {
        EXPECT_EQ(Files(), m_before);
    }
}

TEST_P(FailedSave, WallpaperTellsAndLeavesNoFileBehind)
{
    Prepare({{"DISPLAY", "2005"}, {"INDEX", "0"}});
    Break();
    m_run.At(100, [&] { Click(Control(WALLPAPER_BUTTON)); });
    AnswerBoxAt(300);
    m_run.At(400, [&] {
        ASSERT_NE(Dialog(), 0) << "still open";
        EXPECT_EQ(Files(), m_before) << "no bitmap, no temporary file, no wallpaper setting";
        if (GetParam().mendAndRetry) {
            Mend();
            Click(Control(WALLPAPER_BUTTON));
        }
    });
    // Outside the branch above, since Wallpaper does not close the dialog: it ends both cases,
    // after the second try has had its time.
    m_run.At(500, [&] { m_platform.key(VK_ESCAPE); });
    EXPECT_EQ(m_run.Run("/c"), 1);
    ExpectOneBox(WALLPAPER_NOT_SAVED);
    EXPECT_EQ(fs::exists(Windows() + "/vornelix.bmp"), GetParam().mendAndRetry);
}

INSTANTIATE_TEST_SUITE_P(Directories, FailedSave,
                         ::testing::Values(FaultCase{"ReadOnlyThenCancel", Fault::READ_ONLY, false},
                                           FaultCase{"ReadOnlyThenMended", Fault::READ_ONLY, true},
                                           FaultCase{"FullThenCancel", Fault::FULL, false},
                                           FaultCase{"FullThenMended", Fault::FULL, true}),
                         test_support::case_name);

// Fails the second rename of a replacement, and only that one.
int s_renames = 0;
// The renames are counted across calls. The first belongs to the cycle delay and goes through, the
// second to the password protection and fails with -1, and later ones reach the real rename again.
int SecondRenameFails(const char* from, const char* to)
{
    return ++s_renames == 2 ? -1 : ::rename(from, to);
}

TEST_F(FailedSaveRun, OkTriesEverySettingAndNamesOnlyTheOneNotSaved)
{
    Prepare({{"PWProtected", "0"}, {"CYCLE_DELAY", "30"}, {"COLOR FLAG", "2019"}});
    m_run.At(100, [&] {
        Click(Control(PASSWORD_CHECK_BOX));
        Click(Control(static_cast<int16_t>(COLOR_GRAYSCALE)));
    });
    m_run.At(200, [&] {
        // Set right before OK, so that the count starts with the first setting that OK writes.
        kernel::set_rename_function(SecondRenameFails);
        Click(Control(IDOK));
    });
    m_run.ShotAt(300, "settings_not_saved");
    AnswerBoxAt(350);
    m_run.At(450, [&] {
        // Comes before the ASSERT, which could leave the lambda early: the replacement is not part
        // of the fixture and would stay in force for later tests.
        kernel::set_rename_function(nullptr);
        ASSERT_NE(Dialog(), 0) << "still open";
        EXPECT_EQ(Setting("PWProtected"), "0") << "the one that failed";
        // Cancel does not take back what the failed OK did manage to write.
        EXPECT_EQ(Setting("COLOR FLAG"), "2020") << "the ones after it were tried";
        m_platform.key(VK_ESCAPE);
    });
    EXPECT_EQ(m_run.Run("/c"), 1);
    ExpectOneBox(SettingsNotSaved("Password Protected"));
}

// The setting is not set when win.ini cannot be replaced, or when the desktop's tool fails.
class WallpaperNotSetRun : public FailedSaveRun, public ::testing::WithParamInterface<bool> {};

TEST_P(WallpaperNotSetRun, AWallpaperSavedButNotSetIsTold)
{
    Prepare({{"DISPLAY", "2005"}, {"INDEX", "0"}});
    if (GetParam()) {
        // A directory of that name cannot be replaced by a file, so the setting fails while the
        // bitmap beside it can still be written.
        fs::create_directory(Windows() + "/win.ini");
    } else {
        m_platform.backend().set_desktop_wallpaper_fails(true);
    }
    m_run.At(100, [&] { Click(Control(WALLPAPER_BUTTON)); });
    AnswerBoxAt(300);
    m_run.At(400, [&] {
        ASSERT_NE(Dialog(), 0) << "still open";
        m_platform.key(VK_ESCAPE);
    });
    EXPECT_EQ(m_run.Run("/c"), 1);
    ExpectOneBox(WALLPAPER_NOT_SET);
    // Unlike a bitmap that could not be written, the one already saved stays when only the setting
    // fails.
    EXPECT_TRUE(fs::exists(Windows() + "/vornelix.bmp"));
}

INSTANTIATE_TEST_SUITE_P(Causes, WallpaperNotSetRun, ::testing::Bool(), [](const auto& param_info) {
    return std::string(param_info.param ? "WinIniCannotBeReplaced" : "TheDesktopsToolFails");
});

}  // namespace
