// The lock keeper on a real X display: a protected saver killed with SIGKILL leaves the screen
// covered and the keyboard away from every other program, comes back and ends only through the
// password; a normal end and SIGTERM to the keeper end everything and take the cover away; an
// unprotected saver runs without a keeper. A full-screen window of the test's own, magenta and
// listening for keys, stands for the desktop that must never show nor hear a key.
#include <dirent.h>
#include <gtest/gtest.h>
#include <jpeg_writer.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "desktop_session.h"
#include "desktop_window.h"
#include "saver_support/control_ini.h"

namespace real_display {
namespace {

constexpr int WIDTH = 640;
constexpr int HEIGHT = 480;
constexpr uint32_t MAGENTA = 0xFF00FF;
constexpr uint32_t RED = 0xE01010;
constexpr int TOLERANCE = 12;
constexpr int DEADLINE_MS = 15000;

// The processes whose parent is pid.
std::vector<pid_t> ChildrenOf(pid_t parent)
{
    std::vector<pid_t> children;
    DIR* proc = opendir("/proc");
    while (dirent* entry = proc ? readdir(proc) : nullptr) {
        std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
        std::string text;
        if (!std::getline(stat, text)) continue;
        // The parent's id is the second field after the command's closing parenthesis.
        std::istringstream rest(text.substr(text.rfind(')') + 2));
        char state = 0;
        pid_t ppid = 0;
        rest >> state >> ppid;
        if (ppid == parent) children.push_back(std::stoi(entry->d_name));
    }
    if (proc) closedir(proc);
    return children;
}

bool IsAlive(pid_t pid)
{
    return std::filesystem::exists("/proc/" + std::to_string(pid));
}

class LockKeeper : public ::testing::Test {
protected:
    void SetUp() override
    {
        char directory[] = "/tmp/xtest_keeper_XXXXXX";
        ASSERT_NE(mkdtemp(directory), nullptr);
        m_directory = directory;
        mkdir((m_directory + "/photos").c_str(), 0755);
        mkdir((m_directory + "/windows").c_str(), 0700);
        std::vector<uint8_t> pixels;
        for (int i = 0; i < 64 * 48; ++i) {
            pixels.insert(pixels.end(), {0xE0, 0x10, 0x10});
        }
        ASSERT_TRUE(photo_making::WriteJpegFile((m_directory + "/photos/BR2601.IMJ").c_str(),
                                                pixels.data(), 64, 48, 95, false, false));
        m_session = std::make_unique<DesktopSession>(WIDTH, HEIGHT);
        ASSERT_TRUE(m_session->ready()) << "Xvfb did not start";
        ASSERT_TRUE(Xdotool({"mousemove", "320", "240"}));
        m_desktop = std::make_unique<DesktopWindow>(WIDTH, HEIGHT, MAGENTA);
        ASSERT_TRUE(m_desktop->ready());
    }

    void TearDown() override
    {
        m_desktop.reset();
        m_session.reset();
        std::filesystem::remove_all(m_directory);
    }

    void WriteSettings(bool protect)
    {
        saver_support::WriteControlIni(m_directory + "/windows",
                                       {{"DISPLAY", "2005"},
                                        {"IMAGE DIR", m_directory + "/photos"},
                                        {"PWProtected", protect ? "1" : "0"}},
                                       "secret");
    }

    Client StartSaver() const
    {
        return m_session->start(
            {std::string(VORNELIX_BINARY_DIR) + "/vornelix", "/s"},
            {"VORNELIX_BACKEND=sdl", "VORNELIX_WINDIR=" + m_directory + "/windows"});
    }

    bool Xdotool(const std::vector<std::string>& arguments) const
    {
        std::vector<std::string> argv{"xdotool"};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        return m_session->run(argv);
    }

    bool DesktopShows(const Screenshot& shot) const
    {
        return shot.width != WIDTH ||
               shot.count_unlike(0, 0, WIDTH, HEIGHT, MAGENTA, TOLERANCE) < WIDTH * HEIGHT;
    }
    bool ShowsPhoto(const Screenshot& shot) const
    {
        return shot.width == WIDTH && shot.count_unlike(300, 225, 40, 30, RED, TOLERANCE) == 0;
    }
    // The Enter Password dialog stands over the middle of the screen, where the photo was.
    bool ShowsDialog(const Screenshot& shot) const
    {
        return shot.width == WIDTH && !DesktopShows(shot) &&
               shot.count_unlike(300, 225, 40, 30, RED, TOLERANCE) > 0 &&
               shot.count_unlike(300, 225, 40, 30, 0, 0) > 0;
    }
    bool ScreenBecomes(const std::function<bool(const Screenshot&)>& wanted) const
    {
        return eventually([&] { return wanted(m_session->screenshot()); }, DEADLINE_MS);
    }

    // The saver that the keeper runs, once there is exactly one.
    pid_t SaverOf(const Client& keeper, pid_t not_this = 0) const
    {
        pid_t saver = 0;
        eventually(
            [&] {
                std::vector<pid_t> children = ChildrenOf(keeper.pid());
                saver = children.size() == 1 && children[0] != not_this ? children[0] : 0;
                return saver != 0;
            },
            DEADLINE_MS);
        return saver;
    }

    // Opens the Enter Password dialog unless it is up (keys typed earlier may have opened it
    // and left text in it), types the password afresh and expects the lock to end with 0.
    void EnterPassword(Client& keeper)
    {
        if (!ShowsDialog(m_session->screenshot())) {
            ASSERT_TRUE(Xdotool({"key", "a"}));
        }
        ASSERT_TRUE(ScreenBecomes([&](const Screenshot& s) { return ShowsDialog(s); }));
        ASSERT_TRUE(Xdotool({"key", "--repeat", "40", "BackSpace"}));
        ASSERT_TRUE(Xdotool({"type", "secret"}));
        ASSERT_TRUE(Xdotool({"key", "Return"}));
        EXPECT_EQ(keeper.wait_exit(DEADLINE_MS), 0);
    }

    std::string m_directory;
    std::unique_ptr<DesktopSession> m_session;
    std::unique_ptr<DesktopWindow> m_desktop;
};

class KilledSaver : public LockKeeper, public ::testing::WithParamInterface<bool> {};

TEST_P(KilledSaver, LeavesTheScreenLockedAndComesBackToAskForThePassword)
{
    const bool dialog_up = GetParam();
    WriteSettings(true);
    Client keeper = StartSaver();
    ASSERT_TRUE(ScreenBecomes([&](const Screenshot& s) { return ShowsPhoto(s); }));
    if (dialog_up) {
        ASSERT_TRUE(Xdotool({"key", "a"}));
        ASSERT_TRUE(ScreenBecomes([&](const Screenshot& s) { return ShowsDialog(s); }));
    }
    const pid_t first = SaverOf(keeper);
    ASSERT_NE(first, 0);

    ASSERT_EQ(kill(first, SIGKILL), 0);
    // Keys typed and the screen looked at while the saver is gone and coming back.
    for (int look = 0; look < 6; ++look) {
        ASSERT_TRUE(Xdotool({"type", "leak"}));
        EXPECT_FALSE(DesktopShows(m_session->screenshot())) << "look " << look;
    }
    const pid_t second = SaverOf(keeper, first);
    ASSERT_NE(second, 0);
    // The keys typed meanwhile may have reached the new saver and opened its dialog.
    ASSERT_TRUE(
        ScreenBecomes([&](const Screenshot& s) { return ShowsPhoto(s) || ShowsDialog(s); }));
    EXPECT_EQ(keeper.wait_exit(0), -1) << "the keeper ended without the password";

    EnterPassword(keeper);
    EXPECT_EQ(m_desktop->keys_heard(), 0);
    EXPECT_TRUE(ScreenBecomes([&](const Screenshot& s) { return DesktopShows(s); }));
    EXPECT_FALSE(IsAlive(second));
}

INSTANTIATE_TEST_SUITE_P(Dialog, KilledSaver, ::testing::Bool(), [](const auto& info) {
    return info.param ? "WithDialogUp" : "ShowingPhoto";
});

TEST_F(LockKeeper, NormalEndPassesTheExitValueAndTakesTheCoverAway)
{
    WriteSettings(true);
    Client keeper = StartSaver();
    ASSERT_TRUE(ScreenBecomes([&](const Screenshot& s) { return ShowsPhoto(s); }));
    const pid_t saver = SaverOf(keeper);
    ASSERT_NE(saver, 0);
    EnterPassword(keeper);
    EXPECT_TRUE(ScreenBecomes([&](const Screenshot& s) { return DesktopShows(s); }));
    EXPECT_FALSE(IsAlive(saver));
    EXPECT_EQ(m_desktop->keys_heard(), 0);
}

TEST_F(LockKeeper, SigtermToTheKeeperEndsTheWholeLock)
{
    WriteSettings(true);
    Client keeper = StartSaver();
    ASSERT_TRUE(ScreenBecomes([&](const Screenshot& s) { return ShowsPhoto(s); }));
    const pid_t saver = SaverOf(keeper);
    ASSERT_NE(saver, 0);
    ASSERT_EQ(kill(keeper.pid(), SIGTERM), 0);
    EXPECT_EQ(keeper.wait_exit(DEADLINE_MS), 0);
    EXPECT_FALSE(IsAlive(saver));
    EXPECT_TRUE(ScreenBecomes([&](const Screenshot& s) { return DesktopShows(s); }));
}

TEST_F(LockKeeper, AnUnprotectedSaverRunsWithoutAKeeper)
{
    WriteSettings(false);
    Client saver = StartSaver();
    ASSERT_TRUE(ScreenBecomes([&](const Screenshot& s) { return ShowsPhoto(s); }));
    EXPECT_TRUE(ChildrenOf(saver.pid()).empty());
    ASSERT_TRUE(Xdotool({"key", "a"}));
    EXPECT_EQ(saver.wait_exit(DEADLINE_MS), 0);
}

}  // namespace
}  // namespace real_display
