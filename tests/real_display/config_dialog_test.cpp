// The built program in configuration mode with the SDL backend on a real X display, driven by
// xdotool as a person at the keyboard would: "/c" shows the dialog as a window of its own, OK
// writes what was changed, the directory browser and the wallpaper work, Escape cancels. PATH
// holds no desktop tool and the session variables are cleared, so the real desktop is never
// touched: the wallpaper is the file and the win.ini setting (tests/backend runs the tools).
#include <gtest/gtest.h>
#include <headless/png_file.h>
#include <jpeg_writer.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "desktop_session.h"

namespace real_display {
namespace {

namespace fs = std::filesystem;

constexpr int WIDTH = 800;
constexpr int HEIGHT = 600;

std::string read_file(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

void write_photo(const std::string& path, uint8_t red, uint8_t green, uint8_t blue)
{
    std::vector<uint8_t> pixels;
    for (int i = 0; i < 80 * 60; ++i) {
        pixels.insert(pixels.end(), {red, green, blue});
    }
    ASSERT_TRUE(photo_making::WriteJpegFile(path.c_str(), pixels.data(), 80, 60, 95, false, false));
}

class ConfigOnDisplay : public ::testing::Test {
protected:
    void SetUp() override
    {
        char directory[] = "/tmp/xtest_config_XXXXXX";
        ASSERT_NE(mkdtemp(directory), nullptr);
        m_directory = directory;
        m_windows = m_directory + "/windows";
        fs::create_directories(m_windows);
        fs::create_directories(m_directory + "/photos");
        fs::create_directories(m_directory + "/bin");
        write_photo(m_directory + "/photos/AB2601.IMJ", 200, 40, 40);
        write_photo(m_directory + "/photos/AB2602.IMJ", 40, 200, 40);
        std::ofstream(m_windows + "/control.ini")
            << "[ScreenSaver.Brevanto]\nIMAGE DIR=" << m_directory << "/photos\nDISPLAY=2004\n"
            << "CYCLE_DELAY=10\n";
        for (const char* name : {"XDG_CURRENT_DESKTOP", "DBUS_SESSION_BUS_ADDRESS", "SWAYSOCK"}) {
            unsetenv(name);
        }
        m_session = std::make_unique<DesktopSession>(WIDTH, HEIGHT);
        ASSERT_TRUE(m_session->ready()) << "Xvfb did not start";
    }

    void TearDown() override
    {
        m_session.reset();
        fs::remove_all(m_directory);
    }

    Client start_configuration()
    {
        return m_session->start({std::string(VORNELIX_BINARY_DIR) + "/vornelix", "/c"},
                                {"VORNELIX_BACKEND=sdl", "VORNELIX_WINDIR=" + m_windows,
                                 "PATH=" + m_directory + "/bin"});
    }

    // Each key as xdotool types it: X keeps them in order for the window that has the focus, and
    // the steps that move the focus wait for it.
    void keys(const std::vector<std::string>& names)
    {
        for (const std::string& name : names) {
            ASSERT_TRUE(m_session->run({"xdotool", "key", "--delay", "100", name})) << name;
        }
    }

    // The value of a key of the saver's section as control.ini holds it now.
    std::string setting(const std::string& key) const
    {
        const std::string text = read_file(m_windows + "/control.ini");
        const size_t at = text.find("\n" + key + "=");
        if (at == std::string::npos) {
            return "<none>";
        }
        const size_t start = at + key.size() + 2;
        return text.substr(start, text.find('\n', start) - start);
    }

    bool wait_for_text(const std::string& path, const std::string& text) const
    {
        return eventually([&] { return read_file(path).find(text) != std::string::npos; });
    }

    std::string m_directory;
    std::string m_windows;
    std::unique_ptr<DesktopSession> m_session;
};

TEST_F(ConfigOnDisplay, ModeAndDelayChangedByKeysAreWrittenByOk)
{
    Client program = start_configuration();
    const std::string window = m_session->wait_for_window("Brevanto");
    ASSERT_FALSE(window.empty()) << "the dialog is a window of its own";
    ASSERT_TRUE(m_session->wait_for_focus(window));
    const Screenshot shown = m_session->screen_when([](const Screenshot& shot) {
        return shot.count_unlike(0, 0, shot.width, shot.height, 0) > 0;
    });
    headless::write_png(std::string(VORNELIX_BINARY_DIR) + "/real_display_config_dialog.png",
                        shown.pixels.data(), shown.width, shown.height, shown.width);
    // From Color to the display modes, one down to Select, on through the list to the arrows.
    keys({"Tab", "Down", "Tab", "Tab", "Up", "Up", "alt+o"});
    EXPECT_EQ(program.wait_exit(10000), 1);
    EXPECT_EQ(setting("DISPLAY"), "2005");
    EXPECT_EQ(setting("CYCLE_DELAY"), "12");
}

TEST_F(ConfigOnDisplay, TheBrowserAndTheWallpaperThenEscapeCancels)
{
    const std::string before = read_file(m_windows + "/control.ini");
    Client program = start_configuration();
    const std::string dialog = m_session->wait_for_window("Brevanto");
    ASSERT_FALSE(dialog.empty());
    ASSERT_TRUE(m_session->wait_for_focus(dialog));
    keys({"alt+i"});
    const std::string browser = m_session->wait_for_window("Select Image Directory");
    EXPECT_FALSE(browser.empty()) << "the browser stands on its own";
    ASSERT_TRUE(m_session->wait_for_focus(browser));
    keys({"Escape"});
    EXPECT_TRUE(m_session->wait_for_focus(dialog)) << "the keyboard is back on the dialog";
    keys({"alt+w"});
    // win.ini names the file once it is whole.
    EXPECT_TRUE(wait_for_text(m_windows + "/win.ini", "Wallpaper=" + m_windows + "\\vornelix.bmp"));
    EXPECT_EQ(read_file(m_windows + "/vornelix.bmp").substr(0, 2), "BM");
    keys({"Escape"});
    EXPECT_EQ(program.wait_exit(10000), 1);
    EXPECT_EQ(read_file(m_windows + "/control.ini"), before) << "Cancel wrote nothing";
}

// Without a window manager nobody hands the keyboard back when a window of ours closes, nor
// to a window clicked; the program does it itself.
TEST_F(ConfigOnDisplay, TheKeyboardComesBackAfterAboutAndWithAClick)
{
    Client program = start_configuration();
    const std::string dialog = m_session->wait_for_window("Brevanto");
    ASSERT_FALSE(dialog.empty());
    ASSERT_TRUE(m_session->wait_for_focus(dialog));
    keys({"alt+a"});
    const std::string about = m_session->wait_for_window("About");
    ASSERT_FALSE(about.empty());
    ASSERT_TRUE(m_session->wait_for_focus(about));
    keys({"Return"});
    EXPECT_TRUE(m_session->wait_for_focus(dialog)) << "the keyboard is back on the dialog";
    std::string root;
    ASSERT_TRUE(m_session->run({"xdotool", "search", "--maxdepth", "0", "--name", ""}, &root));
    root.erase(root.find('\n'));
    ASSERT_TRUE(m_session->run({"xdotool", "windowfocus", root}));
    // On the dialog's bare face below its last group, where a click does nothing else.
    ASSERT_TRUE(
        m_session->run({"xdotool", "mousemove", "--window", dialog, "160", "340", "click", "1"}));
    EXPECT_TRUE(m_session->wait_for_focus(dialog)) << "a click gives the dialog the keyboard";
    keys({"Escape"});
    EXPECT_EQ(program.wait_exit(10000), 1);
}

}  // namespace
}  // namespace real_display
