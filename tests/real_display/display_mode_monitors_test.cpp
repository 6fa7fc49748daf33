// Display modes beside each other: XScreenSaver and xsecurelock start one process of the
// program for each monitor, each in a window of its own, and every one of them shows the photo
// and keeps running; two display modes run beside an open configuration dialog; and a display
// mode writes nothing in the Windows directory, nor makes one that is missing.
#include <gtest/gtest.h>
#include <headless/png_file.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "desktop_session.h"
#include "display_mode_show.h"
#include "host_client.h"

namespace real_display {
namespace {

namespace fs = std::filesystem;

// One X screen of two monitors side by side, as RandR describes them.
constexpr int MONITOR_W = 1280;
constexpr int MONITOR_H = 1024;
const std::vector<Place> MONITORS = {{0, 0, MONITOR_W, MONITOR_H},
                                     {MONITOR_W, 0, MONITOR_W, MONITOR_H}};

std::string read_text(const std::string& path)
{
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

bool ShowsPhotoOnEveryMonitor(const Screenshot& shot)
{
    for (const Place& monitor : MONITORS)
        if (!shows_photo_in(shot, monitor)) return false;
    return true;
}

class DisplayModesBeside : public ::testing::Test {
protected:
    void SetUp() override
    {
        char directory[] = "/tmp/xtest_display_modes_XXXXXX";
        ASSERT_NE(mkdtemp(directory), nullptr);
        m_directory = directory;
        chmod(directory, 0755);
        ASSERT_TRUE(make_show_settings(m_directory));
        m_windows = m_directory + "/windows";
        m_session = std::make_unique<DesktopSession>(2 * MONITOR_W, MONITOR_H);
        ASSERT_TRUE(m_session->ready()) << "Xvfb did not start";
    }

    void TearDown() override
    {
        m_session.reset();
        fs::remove_all(m_directory);
    }

    // A script that notes each start of the program in the file `starts`, then becomes it; the
    // frameworks run it as their display mode.
    std::string CountingProgram() const
    {
        const std::string path = m_directory + "/counted-vornelix";
        std::ofstream(path) << "#!/bin/sh\necho $$ >> " << m_directory << "/starts\nexec "
                            << PROGRAM << " \"$@\"\n";
        chmod(path.c_str(), 0755);
        return path;
    }

    // How many display modes were started, and whether every one of them still runs.
    int Starts(bool& all_running) const
    {
        std::istringstream pids(read_text(m_directory + "/starts"));
        int count = 0;
        all_running = true;
        for (pid_t pid = 0; pids >> pid; ++count) all_running = all_running && kill(pid, 0) == 0;
        return count;
    }

    void ExpectOneRunningShowForEachMonitor(const std::string& name) const
    {
        Screenshot shot = m_session->screen_when(ShowsPhotoOnEveryMonitor, 20000);
        headless::write_png(
            std::string(VORNELIX_BINARY_DIR) + "/real_display_monitors_" + name + ".png",
            shot.pixels.data(), shot.width, shot.height, shot.width);
        EXPECT_TRUE(ShowsPhotoOnEveryMonitor(shot)) << "no photo on a monitor";
        bool all_running = false;
        EXPECT_EQ(Starts(all_running), static_cast<int>(MONITORS.size()));
        EXPECT_TRUE(all_running) << "a display mode ended and was started again";
    }

    std::string m_directory;
    std::string m_windows;
    std::unique_ptr<DesktopSession> m_session;
};

TEST_F(DisplayModesBeside, XScreenSaverShowsThePhotoOnEveryMonitor)
{
    ASSERT_TRUE(m_session->split_into_monitors(MONITORS));
    const std::string home = m_directory + "/home";
    fs::create_directories(home);
    std::ofstream(home + "/.xscreensaver")
        << "timeout: 0:01:00\ncycle: 0:00:00\nlock: False\nfade: False\nunfade: False\n"
        << "splash: False\ndpmsEnabled: False\nmode: one\nselected: 0\n"
        << "programs: \"Brevanto Calendar\" " << CountingProgram() << " -root \\n\n";
    ASSERT_TRUE(hand_over(m_directory));
    const DirectoryRecord before = record_of(m_windows);
    Client daemon = m_session->start(as_ordinary_user({"xscreensaver", "-no-splash"}),
                                     {"HOME=" + home, "VORNELIX_WINDIR=" + m_windows});
    ASSERT_TRUE(eventually(
        [&] {
            return m_session->run(
                as_ordinary_user({"env", "HOME=" + home, "xscreensaver-command", "-activate"}));
        },
        20000))
        << "the daemon did not answer";

    ExpectOneRunningShowForEachMonitor("xscreensaver");
    EXPECT_EQ(record_of(m_windows), before) << "a display mode wrote in the Windows directory";
}

TEST_F(DisplayModesBeside, XsecurelockShowsThePhotoOnEveryMonitor)
{
    ASSERT_TRUE(m_session->split_into_monitors(MONITORS));
    const std::string program = CountingProgram();
    ASSERT_TRUE(hand_over(m_directory));
    const DirectoryRecord before = record_of(m_windows);
    Client locker = m_session->start(
        as_ordinary_user({"xsecurelock"}),
        {"HOME=" + m_directory, "XSECURELOCK_SAVER=" + program, "VORNELIX_WINDIR=" + m_windows});

    ExpectOneRunningShowForEachMonitor("xsecurelock");
    EXPECT_EQ(record_of(m_windows), before) << "a display mode wrote in the Windows directory";
}

// Each display mode in a window of its own while the configuration dialog, which holds the
// saver's one-instance rule, is open.
TEST_F(DisplayModesBeside, RunBesideEachOtherAndAnOpenConfigurationDialog)
{
    const std::vector<std::string> environment{"VORNELIX_BACKEND=sdl",
                                               "VORNELIX_WINDIR=" + m_windows};
    Client dialog = m_session->start({PROGRAM, "/c"}, environment);
    ASSERT_FALSE(m_session->wait_for_window("Brevanto").empty()) << "the dialog did not open";
    const DirectoryRecord before = record_of(m_windows);

    HostClient x(m_session->display());
    ASSERT_TRUE(x.ready());
    // Below the dialog, which stands at the top left of a screen without a window manager.
    const int y = MONITOR_H - 360;
    const std::vector<Place> places = {{0, y, 480, 360}, {2 * MONITOR_W - 480, y, 480, 360}};
    std::vector<Client> shows;
    for (const Place& place : places) {
        const HostClient::WindowId host =
            x.make_window(place.x, place.y, place.width, place.height);
        shows.push_back(m_session->start({PROGRAM, "-window-id", hexadecimal(host)}, environment));
    }
    Screenshot shot = m_session->screen_when(
        [&](const Screenshot& s) {
            return shows_photo_in(s, places[0]) && shows_photo_in(s, places[1]);
        },
        20000);
    headless::write_png(std::string(VORNELIX_BINARY_DIR) + "/real_display_monitors_dialog.png",
                        shot.pixels.data(), shot.width, shot.height, shot.width);
    EXPECT_TRUE(shows_photo_in(shot, places[0]));
    EXPECT_TRUE(shows_photo_in(shot, places[1]));

    for (Client& show : shows) {
        kill(show.pid(), SIGTERM);
        EXPECT_EQ(show.wait_exit(10000), 0);
    }
    EXPECT_EQ(record_of(m_windows), before) << "a display mode wrote in the Windows directory";
    EXPECT_FALSE(m_session->wait_for_window("Brevanto", 0).empty()) << "the dialog ended";
}

// Without settings the show is black: on a white screen, that tells that it has started.
TEST(DisplayModeWithoutSettings, MakesNoWindowsDirectory)
{
    char directory[] = "/tmp/xtest_display_mode_XXXXXX";
    ASSERT_NE(mkdtemp(directory), nullptr);
    const std::string missing = std::string(directory) + "/config/vornelix";
    {
        DesktopSession session(320, 240, DesktopSession::Root::White);
        ASSERT_TRUE(session.ready()) << "Xvfb did not start";
        Client show = session.start({PROGRAM, "-root"},
                                    {"VORNELIX_BACKEND=sdl", "VORNELIX_WINDIR=" + missing});
        const Screenshot shot = session.screen_when(
            [](const Screenshot& s) { return s.count_unlike(0, 0, s.width, s.height, 0) == 0; });
        EXPECT_EQ(shot.count_unlike(0, 0, shot.width, shot.height, 0), 0) << "no show";
        EXPECT_FALSE(fs::exists(std::string(directory) + "/config")) << "the show made it";
        kill(show.pid(), SIGTERM);
        EXPECT_EQ(show.wait_exit(10000), 0);
    }
    fs::remove_all(directory);
}

}  // namespace
}  // namespace real_display
