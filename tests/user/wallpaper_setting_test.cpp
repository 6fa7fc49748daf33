// SystemParametersInfo with SPI_SETDESKWALLPAPER: the win.ini line, the image the backend is
// asked to show on the desktop, and what is left alone when the file or the desktop's tool
// fails.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "test_support/headless_platform.h"
#include "win16/far_pointer.h"
#include "win16/kernel.h"
#include "win16/user.h"

namespace {

using Images = std::vector<std::string>;

// Each test starts with a bitmap in the platform's Windows directory and no wallpaper line in
// win.ini. The tests then compare the line with bitmap_api and the backend's list with
// bitmap_native, two spellings of the same path.
class WallpaperSetting : public testing::Test {
protected:
    // Two bytes are all the file holds; these tests need it to exist, not to be a whole picture.
    void SetUp() override { std::ofstream(bitmap_native()) << "BM"; }

    std::string bitmap_native() const { return m_platform.windows_directory() + "/vornelix.bmp"; }
    // The path as the saver builds it: the Windows directory, a backslash and the name.
    std::string bitmap_api() const { return m_platform.windows_directory() + "\\vornelix.bmp"; }

    std::string wallpaper_setting() const
    {
        char value[512];
        GetProfileString("Desktop", "Wallpaper", "<none>", value, sizeof value);
        return value;
    }

    const Images& desktop_wallpapers() const { return m_platform.backend().desktop_wallpapers(); }

    BOOL set(const std::string& path, UINT flags)
    {
        // SystemParametersInfo takes a pointer that is not const, so it gets a copy that lives
        // until the call returns.
        std::string copy = path;
        return SystemParametersInfo(SPI_SETDESKWALLPAPER, 0, copy.data(), flags);
    }

    test_support::HeadlessPlatform m_platform;
};

TEST_F(WallpaperSetting, UpdateIniFileWritesTheLineAndTouchesNoDesktop)
{
    EXPECT_TRUE(set(bitmap_api(), SPIF_UPDATEINIFILE));
    EXPECT_EQ(wallpaper_setting(), bitmap_api());
    EXPECT_EQ(desktop_wallpapers(), Images{});
}

TEST_F(WallpaperSetting, BothFlagsAlsoSetTheDesktopWithTheFilesPath)
{
    EXPECT_TRUE(set(bitmap_api(), SPIF_UPDATEINIFILE | SPIF_SENDWININICHANGE));
    EXPECT_EQ(wallpaper_setting(), bitmap_api());
    // The backend hears the path with a forward slash, while win.ini keeps it just as the caller
    // gave it.
    EXPECT_EQ(desktop_wallpapers(), Images{bitmap_native()});
}

TEST_F(WallpaperSetting, SendWinIniChangeAloneLeavesWinIniAsItWas)
{
    EXPECT_TRUE(set(bitmap_api(), SPIF_SENDWININICHANGE));
    EXPECT_EQ(wallpaper_setting(), "<none>");
    EXPECT_EQ(desktop_wallpapers(), Images{bitmap_native()});
}

TEST_F(WallpaperSetting, AMissingFileChangesNothing)
{
    set(bitmap_api(), SPIF_UPDATEINIFILE);
    // A good line was written before this, so the test can see that the failing call left it
    // standing.
    EXPECT_FALSE(set(m_platform.windows_directory() + "\\missing.bmp",
                     SPIF_UPDATEINIFILE | SPIF_SENDWININICHANGE));
    EXPECT_EQ(wallpaper_setting(), bitmap_api());
    EXPECT_EQ(desktop_wallpapers(), Images{});
}

TEST_F(WallpaperSetting, NoneTakesTheSettingAwayAndLeavesTheDesktopsOwn)
{
    // An empty name and "(None)" mean the same. Each round first writes a real path, so the second
    // cannot pass on what the first left behind.
    for (const char* none : {"", "(None)"}) {
        set(bitmap_api(), SPIF_UPDATEINIFILE);
        EXPECT_TRUE(set(none, SPIF_UPDATEINIFILE | SPIF_SENDWININICHANGE)) << none;
        EXPECT_EQ(wallpaper_setting(), "(None)");
    }
    // The flag for the desktop was given, yet the backend was asked for nothing.
    EXPECT_EQ(desktop_wallpapers(), Images{});
}

TEST_F(WallpaperSetting, AFailingToolIsReported)
{
    m_platform.backend().set_desktop_wallpaper_fails(true);
    // FALSE tells of the desktop's failure alone: the line in win.ini is already written and
    // stays, and the backend's list shows that it was asked.
    EXPECT_FALSE(set(bitmap_api(), SPIF_UPDATEINIFILE | SPIF_SENDWININICHANGE));
    EXPECT_EQ(wallpaper_setting(), bitmap_api());
    EXPECT_EQ(desktop_wallpapers(), Images{bitmap_native()});
}

// Stays empty until the listener hears WM_WININICHANGE, so "" means that no message came.
std::string heard_section;

LRESULT CALLBACK listener_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // lParam carries the section's name and goes through LParamToPtr before it is read. A zero is
    // kept as "(null)", apart from both silence and a name.
    if (message == WM_WININICHANGE)
        heard_section = lParam ? LParamToPtr<const char*>(lParam) : "(null)";
    return DefWindowProc(window, message, wParam, lParam);
}

TEST_F(WallpaperSetting, TopLevelWindowsHearOfTheChangeOfTheDesktopSection)
{
    WNDCLASS wc{};
    wc.lpfnWndProc = listener_proc;
    wc.hInstance = m_platform.instance();
    wc.lpszClassName = "Listener";
    ASSERT_TRUE(RegisterClass(&wc));
    // The window is never shown: being top-level is enough to hear the message.
    ASSERT_TRUE(
        CreateWindow("Listener", "", WS_POPUP, 0, 0, 10, 10, 0, 0, m_platform.instance(), nullptr));
    EXPECT_TRUE(set(bitmap_api(), SPIF_UPDATEINIFILE));
    // Writing win.ini without SPIF_SENDWININICHANGE tells nobody.
    EXPECT_EQ(heard_section, "");
    EXPECT_TRUE(set(bitmap_api(), SPIF_UPDATEINIFILE | SPIF_SENDWININICHANGE));
    EXPECT_EQ(heard_section, "Desktop");
}

TEST_F(WallpaperSetting, OtherParametersAreNotKept)
{
    EXPECT_FALSE(SystemParametersInfo(1, 0, nullptr, 0));
}

}  // namespace
