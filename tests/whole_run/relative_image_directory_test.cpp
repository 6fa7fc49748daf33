// An "IMAGE DIR" written by hand as a relative path names a folder of the directory the program
// was started in. Listing the catalogue makes the photo folder the current directory, so the
// show, the configuration dialog and the image directory dialog must still find that folder.
#include <gtest/gtest.h>
#include <unistd.h>
#include <win16/module.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "resources/resource_ids.h"
#include "saver_scene.h"
#include "settings/settings_store.h"
#include "test_support/case_name.h"

namespace {

namespace fs = std::filesystem;
using scene::Near;

// Runs the real program in two modes, as the show and as the configuration dialog, with a
// hand-written relative folder in control.ini. The fixture makes a start directory under the
// platform's Windows directory, puts one red photo and the settings in place, and changes the
// process into it. The tests then queue callbacks at virtual times on m_run. Nothing queued
// happens until Run enters WinMain, whose loop fires the callbacks in time order, so each one
// finds the windows that the one before it left open.
constexpr uint32_t RED = 0xE01010;
constexpr uint32_t BLACK = 0x000000;

struct RelativeForm {
    const char* name;
    const char* imageDir;  // as written in control.ini, relative to the start directory
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the struct's
// raw bytes.
void PrintTo(const RelativeForm& form, std::ostream* out)
{
    *out << form.name;
}

class RelativeImageDirectory : public ::testing::TestWithParam<RelativeForm> {
protected:
    RelativeImageDirectory() : m_platform(PlatformWithModule()), m_run(m_platform)
    {
        // The dialog's text is compared with this path as a string, and the system reports the
        // current directory with symbolic links resolved, so they must be resolved here too.
        m_start = fs::canonical(m_platform.windows_directory()).string() + "/start";
        fs::create_directories(m_start);
        scene::WritePhotos(m_start + "/photos", {{"BR2601.IMJ", 320, 240, RED}});
        scene::WriteControlIni(m_platform.windows_directory(),
                               {{"IMAGE DIR", GetParam().imageDir}, {"DISPLAY", "2004"}});
        // The program is started in the directory that holds the photo folder.
        EXPECT_EQ(chdir(m_start.c_str()), 0);
    }

    static test_support::PlatformSetup PlatformWithModule()
    {
        test_support::PlatformSetup setup;
        setup.display = {640, 480};
        setup.resources = &ModuleResources;
        return setup;
    }

    HWND Dialog(LPCSTR caption) const { return m_platform.find_window(nullptr, caption); }

    // Presses the middle of the control in screen coordinates, so it works wherever the dialog was
    // placed.
    void Click(HWND control)
    {
        RECT rect{};
        GetWindowRect(control, &rect);
        m_platform.click((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    }

    static std::string Text(HWND dialog, int16_t id)
    {
        std::array<char, IMAGE_DIR_SIZE> text{};
        GetDlgItemText(dialog, id, text.data(), static_cast<int16_t>(text.size()));
        return text.data();
    }

    static std::vector<std::string> Labels(HWND dialog)
    {
        std::vector<std::string> labels;
        // LB_ERR is negative, so a failed count gives an empty list just as an empty box does.
        const LRESULT count = SendDlgItemMessage(dialog, PHOTO_LIST_BOX, LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            // LB_GETTEXT is told no buffer size: a label must fit in 63 characters and a
            // terminator. "Photo - 2601" needs 12 and one.
            std::array<char, 64> text{};
            SendDlgItemMessage(dialog, PHOTO_LIST_BOX, LB_GETTEXT, static_cast<WPARAM>(i),
                               PtrToLParam(text.data()));
            labels.emplace_back(text.data());
        }
        return labels;
    }

    // A bare file name is looked up in the Windows directory, so the current directory does not
    // matter here.
    static std::string StoredImageDir()
    {
        std::array<char, IMAGE_DIR_SIZE> value{};
        GetPrivateProfileString("ScreenSaver.Brevanto", "IMAGE DIR", "", value.data(),
                                static_cast<int16_t>(value.size()), "control.ini");
        return value.data();
    }

    // Declared before m_run, which keeps a reference to it and so must be destroyed first.
    test_support::HeadlessPlatform m_platform;
    scene::SaverRun m_run;
    std::string m_start;
};

TEST_P(RelativeImageDirectory, TheShowDrawsThePhoto)
{
    m_run.ShotAt(50, "before");
    m_run.ShotAt(500, "shown");
    m_run.At(600, [this] { m_platform.key(VK_SPACE, ' '); });
    EXPECT_EQ(m_run.Run("/s"), 0);
    EXPECT_EQ(m_run.PixelOf("before", 320, 240), BLACK);
    EXPECT_TRUE(Near(m_run.PixelOf("shown", 320, 240), RED));
}

TEST_P(RelativeImageDirectory, TheDialogsOpenOnTheFolderAndTheWallpaperIsThePhoto)
{
    const std::string folder = m_start + "/photos";
    m_run.At(100, [&] {
        EXPECT_EQ(Labels(Dialog("Brevanto")), std::vector<std::string>{"Photo - 2601"});
        Click(GetDlgItem(Dialog("Brevanto"), WALLPAPER_BUTTON));
    });
    m_run.At(300, [&] {
        EXPECT_TRUE(fs::exists(m_platform.windows_directory() + "/vornelix.bmp"));
        Click(GetDlgItem(Dialog("Brevanto"), DIRECTORY_BUTTON));
    });
    m_run.At(500, [&] {
        const HWND browser = Dialog("Select Image Directory");
        // A failed ASSERT leaves only this lambda; the callback at 700 still runs and sends its
        // Escape.
        ASSERT_NE(browser, 0);
        EXPECT_EQ(Text(browser, DIRECTORY_SHOWN), folder);
        Click(GetDlgItem(browser, IDOK));
    });
    m_run.At(700, [&] {
        EXPECT_EQ(StoredImageDir(), folder) << "the browser's OK stores the whole path";
        EXPECT_EQ(Labels(Dialog("Brevanto")), std::vector<std::string>{"Photo - 2601"});
        m_platform.key(VK_ESCAPE);
    });
    EXPECT_EQ(m_run.Run("/c"), 1);
}

// Both spellings must give the same start/photos, so the dot, the backslashes and the trailing
// separator of the second may not survive in the dialog or in control.ini.
INSTANTIATE_TEST_SUITE_P(Forms, RelativeImageDirectory,
                         ::testing::Values(RelativeForm{"Name", "photos"},
                                           RelativeForm{"DotAndBackslash", ".\\photos\\"}),
                         test_support::case_name);

}  // namespace
