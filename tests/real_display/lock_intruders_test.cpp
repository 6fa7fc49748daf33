// A locked screen against other programs on a real X server: a window that keeps raising itself
// above it, a screen grown through RandR, and a keyboard grab held by another client when the
// lock starts. Nothing of another program may show, and no key may go elsewhere, while it holds.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include "desktop_session.h"
#include "saver_support/control_ini.h"
#include "x_intruders.h"

namespace real_display {
namespace {

constexpr uint32_t RED = 0xC01020;
constexpr uint32_t BRIGHT = 0x00FF00;

std::string program_path(const std::string& name)
{
    return std::string(VORNELIX_BINARY_DIR) + "/" + name;
}

class LockIntruders : public ::testing::Test {
protected:
    void SetUp() override
    {
        char directory[] = "/tmp/xtest_intruders_XXXXXX";
        ASSERT_NE(mkdtemp(directory), nullptr);
        m_directory = directory;
        mkdir((m_directory + "/windows").c_str(), 0700);
    }

    void TearDown() override { std::filesystem::remove_all(m_directory); }

    void open(int width, int height)
    {
        m_session = std::make_unique<DesktopSession>(width, height);
        ASSERT_TRUE(m_session->ready()) << "Xvfb did not start";
    }

    std::vector<std::string> environment() const
    {
        return {"VORNELIX_BACKEND=sdl", "VORNELIX_WINDIR=" + m_directory + "/windows"};
    }

    Client start_lock() const
    {
        return m_session->start({program_path("xtest_lock")}, environment());
    }

    // The saver, its standard error going to a file of the test's directory.
    Client start_saver(bool protect) const
    {
        saver_support::WriteControlIni(m_directory + "/windows",
                                       {{"PWProtected", protect ? "1" : "0"}}, "secret");
        return m_session->start({"sh", "-c", "exec \"$0\" /s 2>\"$1\"", program_path("vornelix"),
                                 m_directory + "/stderr"},
                                environment());
    }

    std::string saver_errors() const
    {
        std::ifstream file(m_directory + "/stderr");
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    Screenshot screen_when(const std::function<bool(const Screenshot&)>& wanted) const
    {
        return m_session->screen_when(wanted);
    }

    static bool all_red(const Screenshot& shot)
    {
        return shot.width > 0 && shot.count_unlike(0, 0, shot.width, shot.height, RED, 4) == 0;
    }

    std::string m_directory;
    std::unique_ptr<DesktopSession> m_session;
};

class WindowAboveTheLock : public LockIntruders, public ::testing::WithParamInterface<bool> {};

// Override-redirect windows stay above a window manager's windows; one raising itself without
// a window manager would win against a lock that only raises itself now and then.
TEST_P(WindowAboveTheLock, NeverShows)
{
    open(640, 480);
    std::optional<Client> manager;
    if (GetParam()) {
        manager.emplace(m_session->start_window_manager());
    }
    Client lock = start_lock();
    ASSERT_TRUE(all_red(screen_when(all_red)));

    Client intruder(start_raising_window(m_session->display(), BRIGHT, 100, 100, 200, 150));
    for (int shot = 0; shot < 20; ++shot) {
        usleep(50 * 1000);
        EXPECT_TRUE(all_red(m_session->screenshot())) << "screenshot " << shot;
    }
    ASSERT_TRUE(m_session->run({"xdotool", "key", "Escape"}));
    EXPECT_EQ(lock.wait_exit(10000), 0);

    // Once the lock has gone the window is there to be seen: the screenshots could show it.
    Screenshot after = screen_when(
        [](const Screenshot& s) { return s.count_unlike(100, 100, 200, 150, BRIGHT) == 0; });
    EXPECT_EQ(after.count_unlike(100, 100, 200, 150, BRIGHT), 0);
}

INSTANTIATE_TEST_SUITE_P(Desktops, WindowAboveTheLock, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param_info) {
                             return std::string(param_info.param ? "WithWindowManager"
                                                                 : "WithoutWindowManager");
                         });

// The VGA-sized screen of the lock keeps its size on the grown screen: scaled up by 2 and
// centred on 1280 x 1024, black above and below, and nothing of the desktop beside it.
TEST_F(LockIntruders, GrownScreenIsCoveredWhole)
{
    m_session = DesktopSession::resizable(640, 480);
    ASSERT_TRUE(m_session->ready()) << "Xephyr did not start";
    Client lock = start_lock();
    ASSERT_TRUE(all_red(screen_when(all_red)));

    ASSERT_TRUE(m_session->run({"xrandr", "-s", "1280x1024"}));
    auto covered = [](const Screenshot& s) {
        return s.width == 1280 && s.height == 1024 &&
               s.count_unlike(0, 32, 1280, 960, RED, 4) == 0 &&
               s.count_unlike(0, 0, 1280, 32, 0) == 0 && s.count_unlike(0, 992, 1280, 32, 0) == 0;
    };
    Screenshot shot = screen_when(covered);
    EXPECT_TRUE(covered(shot));
    ASSERT_TRUE(m_session->run({"xdotool", "key", "Escape"}));
    EXPECT_EQ(lock.wait_exit(10000), 0);
}

// Protected, the saver will not pretend to lock while the keys go to another program.
TEST_F(LockIntruders, ProtectedSaverEndsWhenAnotherProgramHoldsTheKeyboard)
{
    open(640, 480);
    Client grabber(start_keyboard_grabber(m_session->display()));
    ASSERT_NE(grabber.pid(), 0);
    Client saver = start_saver(true);
    EXPECT_EQ(saver.wait_exit(15000), 3);
    EXPECT_NE(saver_errors().find("another program holds the keyboard"), std::string::npos)
        << saver_errors();
}

// Unprotected, the show goes on and takes the keyboard as soon as the other program lets go.
TEST_F(LockIntruders, UnprotectedSaverTakesTheKeyboardOnceItIsFree)
{
    open(640, 480);
    Client grabber(start_keyboard_grabber(m_session->display()));
    ASSERT_NE(grabber.pid(), 0);
    Client saver = start_saver(false);
    EXPECT_EQ(saver.wait_exit(4000), -1);

    grabber.stop();
    EXPECT_TRUE(eventually([&] { return keyboard_grabbed_elsewhere(m_session->display()); }));
    ASSERT_TRUE(m_session->run({"xdotool", "key", "space"}));
    EXPECT_EQ(saver.wait_exit(10000), 0);
}

}  // namespace
}  // namespace real_display
