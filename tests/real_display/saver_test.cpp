// The saver itself on a real X display with the SDL backend: its photos cover the whole
// display and stay there while another program tries to take the screen and the keyboard; a key
// ends it, or the right password typed on the locked screen; on the VGA driver its 640 x 480
// screen is scaled up between black bars.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "desktop_session.h"
#include "password/password_encoding.h"

namespace real_display {
namespace {

std::string built(const std::string& name)
{
    return std::string(VORNELIX_BINARY_DIR) + "/" + name;
}

class SaverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char directory[] = "/tmp/real_display_saver_XXXXXX";
        ASSERT_NE(mkdtemp(directory), nullptr);
        m_directory = directory;
        std::filesystem::create_directories(m_directory + "/photos");
        std::filesystem::create_directories(m_directory + "/windows");
        // A long cycle, so that the same photo stays while the test looks at it.
        std::ofstream(m_directory + "/windows/control.ini")
            << "[ScreenSaver.Brevanto]\nIMAGE DIR=" << m_directory << "/photos\n"
            << "CYCLE_DELAY=120\nDISPLAY=2004\n";
    }

    // Protects the saver with a password, kept in its stored form as the configuration does.
    void protect_with(std::string password)
    {
        ScramblePassword(password.data());
        std::ofstream(m_directory + "/windows/control.ini", std::ios::app)
            << "PWProtected=1\n[ScreenSaver]\nPassword=" << password << "\n";
    }

    void TearDown() override { std::filesystem::remove_all(m_directory); }

    void open(int width, int height)
    {
        m_width = width;
        m_height = height;
        // A white desktop, so that any of it left showing is seen.
        m_session = std::make_unique<DesktopSession>(width, height, DesktopSession::Root::White);
        ASSERT_TRUE(m_session->ready()) << "Xvfb did not start";
        ASSERT_TRUE(
            m_session->run({built("imj_photo"), "800", "600", m_directory + "/photos/FIRST.IMJ"}));
        ASSERT_TRUE(m_session->run(
            {built("imj_photo"), "800", "600", m_directory + "/photos/SECOND.IMJ", "--seed", "2"}));
    }

    Client start_saver(std::vector<std::string> settings = {})
    {
        settings.push_back("VORNELIX_BACKEND=sdl");
        settings.push_back("VORNELIX_WINDIR=" + m_directory + "/windows");
        return m_session->start({built("vornelix"), "/s"}, settings);
    }

    Screenshot screen_when(const std::function<bool(const Screenshot&)>& wanted) const
    {
        return m_session->screen_when(wanted, 15000);
    }

    // A photo is shown in the rectangle: no colour covers half of it, as the black of the empty
    // screen or the blue of the loading screen do.
    static bool shows_photo(const Screenshot& shot, int x, int y, int w, int h)
    {
        if (shot.width < x + w || shot.height < y + h) {
            return false;
        }
        std::map<uint32_t, int> counts;
        int sampled = 0;
        for (int row = y; row < y + h; row += 3) {
            for (int column = x; column < x + w; column += 3) {
                ++counts[shot.at(column, row)];
                ++sampled;
            }
        }
        return std::all_of(counts.begin(), counts.end(),
                           [&](const auto& entry) { return entry.second < sampled / 2; });
    }

    std::string m_directory;
    std::unique_ptr<DesktopSession> m_session;
    int m_width = 0;
    int m_height = 0;
};

TEST_F(SaverTest, PhotoCoversTheDisplayWhileAnotherProgramTriesToTakeIt)
{
    open(800, 600);
    Client saver = start_saver();
    Screenshot photo =
        screen_when([](const Screenshot& shot) { return shows_photo(shot, 0, 0, 800, 600); });
    ASSERT_TRUE(shows_photo(photo, 0, 0, 800, 600));

    Client other =
        m_session->start({"xlogo", "-display", m_session->display(), "-geometry", "200x150+20+20"});
    std::string window = m_session->wait_for_window("xlogo");
    ASSERT_FALSE(window.empty());
    m_session->run({"xdotool", "windowraise", window});
    m_session->run({"xdotool", "windowfocus", window});
    usleep(600 * 1000);
    Screenshot after = m_session->screenshot();
    EXPECT_EQ(after.pixels, photo.pixels) << "the other program's window shows over the saver";

    ASSERT_TRUE(m_session->run({"xdotool", "key", "space"}));
    EXPECT_EQ(saver.wait_exit(10000), 0);
}

// The password dialog on the locked screen takes the keys typed, even while another program
// tries to take the keyboard, and only the right password ends the saver.
TEST_F(SaverTest, PasswordTypedOnTheLockedScreenEndsIt)
{
    open(800, 600);
    protect_with("secret");
    Client saver = start_saver();
    Screenshot photo =
        screen_when([](const Screenshot& shot) { return shows_photo(shot, 0, 0, 800, 600); });
    ASSERT_TRUE(shows_photo(photo, 0, 0, 800, 600));

    ASSERT_TRUE(m_session->run({"xdotool", "key", "space"}));
    Screenshot asking =
        screen_when([&](const Screenshot& shot) { return shot.pixels != photo.pixels; });
    ASSERT_NE(asking.pixels, photo.pixels) << "no password dialog came";
    EXPECT_EQ(saver.wait_exit(300), -1) << "the saver ended without its password";
    EXPECT_TRUE(m_session->wait_for_window("xlogo", 0).empty());

    Client other =
        m_session->start({"xlogo", "-display", m_session->display(), "-geometry", "200x150+20+20"});
    std::string window = m_session->wait_for_window("xlogo");
    // One xdotool for both, so that the first key follows the focus change at once.
    ASSERT_TRUE(m_session->run({"xdotool", "windowfocus", window, "type", "secret"}));
    ASSERT_TRUE(m_session->run({"xdotool", "key", "Return"}));
    EXPECT_EQ(saver.wait_exit(10000), 0);
}

TEST_F(SaverTest, VgaSaverIsScaledUpBetweenBlackBarsAndLeavesTheDesktopAsItWas)
{
    open(1280, 800);
    Client saver = start_saver({"VORNELIX_DISPLAY=vga"});
    // 800 / 480 is the smaller ratio: the screen is 1066 pixels wide, 107 from the left.
    Screenshot shown =
        screen_when([](const Screenshot& shot) { return shows_photo(shot, 108, 0, 1066, 800); });
    EXPECT_TRUE(shows_photo(shown, 108, 0, 1066, 800));
    EXPECT_EQ(shown.count_unlike(0, 0, 106, 800, 0x000000), 0);
    EXPECT_EQ(shown.count_unlike(1175, 0, 105, 800, 0x000000), 0);

    // A click on a black bar is a click on the locked screen.
    ASSERT_TRUE(m_session->run({"xdotool", "mousemove", "10", "10", "click", "1"}));
    EXPECT_EQ(saver.wait_exit(10000), 0);
    Screenshot desktop = m_session->screenshot();
    EXPECT_EQ(desktop.count_unlike(0, 0, 1280, 800, 0xFFFFFF), 0);
}

}  // namespace
}  // namespace real_display
