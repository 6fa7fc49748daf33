// SystemParametersInfo with SPI_SETDESKWALLPAPER: the win.ini line, the fake desktop tool's
// argument vector, and what is left alone when the file or the tool fails. The real desktop
// is never reached: the session variables are cleared and PATH holds the fake tool only.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "test_support/headless_platform.h"
#include "win16/far_pointer.h"
#include "win16/kernel.h"
#include "win16/user.h"

namespace {

namespace fs = std::filesystem;

constexpr char FAKE_FEH[] = R"(#!/bin/sh
for argument in "$@"; do printf '[%s]' "$argument"; done >> "$FAKE_LOG"
printf '\n' >> "$FAKE_LOG"
exit "${FAKE_STATUS:-0}"
)";

class WallpaperSetting : public testing::Test {
protected:
    void SetUp() override
    {
        m_bin = fs::path(m_platform.windows_directory()) / "fake-bin";
        fs::create_directories(m_bin);
        std::ofstream(m_bin / "feh") << FAKE_FEH;
        chmod((m_bin / "feh").c_str(), 0755);
        setenv("PATH", m_bin.c_str(), 1);
        setenv("FAKE_LOG", (m_bin / "log").c_str(), 1);
        for (const char* name :
             {"XDG_CURRENT_DESKTOP", "DBUS_SESSION_BUS_ADDRESS", "SWAYSOCK", "FAKE_STATUS"})
            unsetenv(name);
        std::ofstream(bitmap_native()) << "BM";
    }

    std::string bitmap_native() const { return m_platform.windows_directory() + "/vornelix.bmp"; }
    // The path as the saver builds it: the Windows directory, a backslash and the name.
    std::string bitmap_api() const { return m_platform.windows_directory() + "\\vornelix.bmp"; }

    std::string wallpaper_setting() const
    {
        char value[512];
        GetProfileString("Desktop", "Wallpaper", "<none>", value, sizeof value);
        return value;
    }

    std::string tool_log() const
    {
        std::ifstream log(m_bin / "log");
        std::stringstream text;
        text << log.rdbuf();
        return text.str();
    }

    BOOL set(const std::string& path, UINT flags)
    {
        std::string copy = path;
        return SystemParametersInfo(SPI_SETDESKWALLPAPER, 0, copy.data(), flags);
    }

    test_support::HeadlessPlatform m_platform;
    fs::path m_bin;
};

TEST_F(WallpaperSetting, UpdateIniFileWritesTheLineAndTouchesNoDesktop)
{
    EXPECT_TRUE(set(bitmap_api(), SPIF_UPDATEINIFILE));
    EXPECT_EQ(wallpaper_setting(), bitmap_api());
    EXPECT_EQ(tool_log(), "");
}

TEST_F(WallpaperSetting, BothFlagsAlsoSetTheDesktopWithTheFilesPath)
{
    EXPECT_TRUE(set(bitmap_api(), SPIF_UPDATEINIFILE | SPIF_SENDWININICHANGE));
    EXPECT_EQ(wallpaper_setting(), bitmap_api());
    EXPECT_EQ(tool_log(), "[--bg-center][" + bitmap_native() + "]\n");
}

TEST_F(WallpaperSetting, SendWinIniChangeAloneLeavesWinIniAsItWas)
{
    EXPECT_TRUE(set(bitmap_api(), SPIF_SENDWININICHANGE));
    EXPECT_EQ(wallpaper_setting(), "<none>");
    EXPECT_EQ(tool_log(), "[--bg-center][" + bitmap_native() + "]\n");
}

TEST_F(WallpaperSetting, AMissingFileChangesNothing)
{
    set(bitmap_api(), SPIF_UPDATEINIFILE);
    EXPECT_FALSE(set(m_platform.windows_directory() + "\\missing.bmp",
                     SPIF_UPDATEINIFILE | SPIF_SENDWININICHANGE));
    EXPECT_EQ(wallpaper_setting(), bitmap_api());
    EXPECT_EQ(tool_log(), "");
}

TEST_F(WallpaperSetting, NoneTakesTheSettingAwayAndLeavesTheDesktopsOwn)
{
    for (const char* none : {"", "(None)"}) {
        set(bitmap_api(), SPIF_UPDATEINIFILE);
        EXPECT_TRUE(set(none, SPIF_UPDATEINIFILE | SPIF_SENDWININICHANGE)) << none;
        EXPECT_EQ(wallpaper_setting(), "(None)");
    }
    EXPECT_EQ(tool_log(), "");
}

TEST_F(WallpaperSetting, AFailingToolIsReported)
{
    setenv("FAKE_STATUS", "3", 1);
    EXPECT_FALSE(set(bitmap_api(), SPIF_UPDATEINIFILE | SPIF_SENDWININICHANGE));
    EXPECT_EQ(wallpaper_setting(), bitmap_api());
}

TEST_F(WallpaperSetting, ADesktopWithoutAToolKeepsItsBackground)
{
    fs::remove(m_bin / "feh");
    EXPECT_TRUE(set(bitmap_api(), SPIF_UPDATEINIFILE | SPIF_SENDWININICHANGE));
    EXPECT_EQ(wallpaper_setting(), bitmap_api());
}

std::string heard_section;

LRESULT CALLBACK listener_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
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
    ASSERT_TRUE(
        CreateWindow("Listener", "", WS_POPUP, 0, 0, 10, 10, 0, 0, m_platform.instance(), nullptr));
    EXPECT_TRUE(set(bitmap_api(), SPIF_UPDATEINIFILE));
    EXPECT_EQ(heard_section, "");
    EXPECT_TRUE(set(bitmap_api(), SPIF_UPDATEINIFILE | SPIF_SENDWININICHANGE));
    EXPECT_EQ(heard_section, "Desktop");
}

TEST_F(WallpaperSetting, OtherParametersAreNotKept)
{
    EXPECT_FALSE(SystemParametersInfo(1, 0, nullptr, 0));
}

}  // namespace
