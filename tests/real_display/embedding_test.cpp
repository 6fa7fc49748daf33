// The built program as a display mode of the desktop's screen saver frameworks: started with a
// window to draw in ($XSCREENSAVER_WINDOW, -window-id, -root), it shows the photo inside that
// window at its size and follows its resizes, takes no grab and makes no window of its own,
// and ends with 0 on SIGTERM and when the window is destroyed. XScreenSaver itself (Debian's
// xscreensaver) runs it as its only display mode, and xsecurelock as its saver module.
#include <gtest/gtest.h>
#include <headless/png_file.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "desktop_session.h"
#include "display_mode_show.h"
#include "host_client.h"
#include "test_support/case_name.h"

namespace real_display {
namespace {

constexpr int WIDTH = 640;
constexpr int HEIGHT = 480;

bool ShowsPhotoIn(const Screenshot& shot, const Place& place, double scale = 1.0)
{
    return shot.width == WIDTH && shows_photo_in(shot, place, scale);
}

class EmbeddedShow : public ::testing::Test {
protected:
    void SetUp() override
    {
        char directory[] = "/tmp/xtest_embedded_XXXXXX";
        ASSERT_NE(mkdtemp(directory), nullptr);
        m_directory = directory;
        chmod(directory, 0755);
        ASSERT_TRUE(make_show_settings(m_directory));
        m_session = std::make_unique<DesktopSession>(WIDTH, HEIGHT);
        ASSERT_TRUE(m_session->ready()) << "Xvfb did not start";
        m_x = std::make_unique<HostClient>(m_session->display());
        ASSERT_TRUE(m_x->ready());
    }

    void TearDown() override { std::filesystem::remove_all(m_directory); }

    // A window of the test's own, as a screen saver framework makes one for its display mode.
    HostClient::WindowId MakeHost(const Place& place) const
    {
        return m_x->make_window(place.x, place.y, place.width, place.height);
    }

    // The program, or another that starts it, with the test's Windows directory.
    Client StartShow(const std::vector<std::string>& arguments,
                     std::vector<std::string> environment = {},
                     const std::string& program = PROGRAM) const
    {
        std::vector<std::string> argv{program};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        environment.push_back("VORNELIX_BACKEND=sdl");
        environment.push_back("VORNELIX_WINDIR=" + m_directory + "/windows");
        return m_session->start(argv, environment);
    }

    // The screen once it shows what is wanted, or as it is after twenty seconds.
    Screenshot ScreenWhen(const std::function<bool(const Screenshot&)>& wanted) const
    {
        return m_session->screen_when(wanted, 20000);
    }

    void Keep(const Screenshot& shot, const std::string& name) const
    {
        const std::string path =
            std::string(VORNELIX_BINARY_DIR) + "/real_display_embedded_" + name + ".png";
        headless::write_png(path, shot.pixels.data(), shot.width, shot.height, shot.width);
    }

    std::string m_directory;
    std::unique_ptr<DesktopSession> m_session;
    std::unique_ptr<HostClient> m_x;
};

enum class Way { Environment, WindowId, Root };

struct WayCase {
    const char* name;
    Way way;
};

class EmbeddedShowBy : public EmbeddedShow, public ::testing::WithParamInterface<WayCase> {};

TEST_P(EmbeddedShowBy, DrawsInTheWindowAtItsSizeHoldsNothingAndEndsOnSigterm)
{
    const Way way = GetParam().way;
    const Place place = way == Way::Root ? Place{0, 0, WIDTH, HEIGHT} : Place{40, 40, 320, 240};
    const HostClient::WindowId host = way == Way::Root ? m_x->root() : MakeHost(place);
    const size_t windows_before = m_x->mapped_top_levels().size();
    Client show = way == Way::Environment
                      ? StartShow({}, {"XSCREENSAVER_WINDOW=" + std::to_string(host)})
                  : way == Way::WindowId ? StartShow({"-window-id", hexadecimal(host)})
                                         : StartShow({"-root"});

    Screenshot shot = ScreenWhen([&](const Screenshot& s) { return ShowsPhotoIn(s, place); });
    Keep(shot, GetParam().name);
    EXPECT_TRUE(ShowsPhotoIn(shot, place));
    EXPECT_EQ(m_x->mapped_top_levels().size(), windows_before)
        << "the show mapped a window of its own";
    EXPECT_TRUE(m_x->can_grab());

    kill(show.pid(), SIGTERM);
    EXPECT_EQ(show.wait_exit(10000), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, EmbeddedShowBy,
                         ::testing::Values(WayCase{"Environment", Way::Environment},
                                           WayCase{"WindowId", Way::WindowId},
                                           WayCase{"Root", Way::Root}),
                         test_support::case_name);

TEST_F(EmbeddedShow, DrawsThePhotoAtTheNewSizeWhenItsWindowIsResized)
{
    const Place place{40, 40, 320, 240};
    const HostClient::WindowId host = MakeHost(place);
    Client show = StartShow({"-window-id", std::to_string(host)});
    ASSERT_TRUE(ShowsPhotoIn(
        ScreenWhen([&](const Screenshot& s) { return ShowsPhotoIn(s, place); }), place));

    m_x->resize(host, 480, 360);
    const Place resized{40, 40, 480, 360};
    Screenshot shot =
        ScreenWhen([&](const Screenshot& s) { return ShowsPhotoIn(s, resized, 1.5); });
    Keep(shot, "resized");
    EXPECT_TRUE(ShowsPhotoIn(shot, resized, 1.5));

    kill(show.pid(), SIGTERM);
    EXPECT_EQ(show.wait_exit(10000), 0);
}

TEST_F(EmbeddedShow, EndsWithZeroWhenItsWindowIsDestroyed)
{
    const Place place{40, 40, 320, 240};
    const HostClient::WindowId host = MakeHost(place);
    Client show = StartShow({}, {"XSCREENSAVER_WINDOW=" + hexadecimal(host)});
    ASSERT_TRUE(ShowsPhotoIn(
        ScreenWhen([&](const Screenshot& s) { return ShowsPhotoIn(s, place); }), place));

    m_x->destroy(host);
    EXPECT_EQ(show.wait_exit(10000), 0);
}

struct DriverCase {
    const char* name;
    const char* driver;
    double scale;  // the photo on the 320 x 240 window
};

class EmbeddedShowOn : public EmbeddedShow, public ::testing::WithParamInterface<DriverCase> {};

// The VGA screen is 640 x 480 whatever the window, so it is shown at half its size there.
TEST_P(EmbeddedShowOn, DrawsThePhotoInTheWindow)
{
    const Place place{40, 40, 320, 240};
    const HostClient::WindowId host = MakeHost(place);
    Client show = StartShow({"-window-id", std::to_string(host)},
                            {std::string("VORNELIX_DISPLAY=") + GetParam().driver});
    const double scale = GetParam().scale;
    Screenshot shot =
        ScreenWhen([&](const Screenshot& s) { return ShowsPhotoIn(s, place, scale); });
    Keep(shot, GetParam().name);
    EXPECT_TRUE(ShowsPhotoIn(shot, place, scale));
}

INSTANTIATE_TEST_SUITE_P(Drivers, EmbeddedShowOn,
                         ::testing::Values(DriverCase{"Vga", "vga", 0.5},
                                           DriverCase{"Colours256", "256", 1.0}),
                         test_support::case_name);

// A launcher's protected saver, started where a window id was left in the environment, locks
// the whole screen under its keeper, and the notice that the variable is ignored comes once.
TEST_F(EmbeddedShow, ASaverAskedForByNameLocksTheScreenWhateverXScreenSaverWindowSays)
{
    const HostClient::WindowId host = MakeHost(Place{40, 40, 320, 240});
    const std::string said = m_directory + "/said";
    Client saver = StartShow({"-c", "exec \"$0\" /s 2>\"$1\"", PROGRAM, said},
                             {"XSCREENSAVER_WINDOW=" + hexadecimal(host)}, "sh");

    const Place screen{0, 0, WIDTH, HEIGHT};
    Screenshot shot = ScreenWhen([&](const Screenshot& s) { return ShowsPhotoIn(s, screen); });
    EXPECT_TRUE(ShowsPhotoIn(shot, screen)) << "the screen is not covered";
    EXPECT_TRUE(eventually([&] { return !m_x->can_grab(); })) << "the input is not held";
    std::ifstream file(said);
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    EXPECT_EQ(text.rfind("vornelix: XSCREENSAVER_WINDOW is ignored", 0), 0u) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
}

TEST_F(EmbeddedShow, IsXScreenSaversDisplayModeInTheDaemonsOwnWindow)
{
    const std::string home = m_directory + "/home";
    std::filesystem::create_directories(home);
    std::ofstream(home + "/.xscreensaver")
        << "timeout: 0:01:00\ncycle: 0:00:00\nlock: False\nfade: False\nunfade: False\n"
        << "splash: False\ndpmsEnabled: False\nmode: one\nselected: 0\n"
        << "programs: \"Brevanto Calendar\" " << PROGRAM << " -root \\n\n";
    ASSERT_TRUE(hand_over(m_directory));
    const std::vector<std::string> environment{"HOME=" + home,
                                               "VORNELIX_WINDIR=" + m_directory + "/windows"};
    Client daemon = m_session->start(as_ordinary_user({"xscreensaver", "-no-splash"}), environment);
    ASSERT_TRUE(eventually(
        [&] {
            return m_session->run(
                as_ordinary_user({"env", "HOME=" + home, "xscreensaver-command", "-activate"}));
        },
        20000))
        << "the daemon did not answer";

    const Place screen{0, 0, WIDTH, HEIGHT};
    Screenshot shot = ScreenWhen([&](const Screenshot& s) { return ShowsPhotoIn(s, screen); });
    Keep(shot, "xscreensaver");
    EXPECT_TRUE(ShowsPhotoIn(shot, screen));
    // The daemon names its windows; the show, had it made one, would stand among them unnamed.
    int full_screen = 0;
    for (const HostClient::TopLevel& top : m_x->mapped_top_levels()) {
        if (top.width < WIDTH || top.height < HEIGHT) continue;
        ++full_screen;
        EXPECT_EQ(top.name, "XScreenSaver") << "a full-screen window not the daemon's";
    }
    EXPECT_GE(full_screen, 1);
}

// xsecurelock runs the program named by XSECURELOCK_SAVER in a window of its own for each
// monitor, named in XSCREENSAVER_WINDOW, and holds the keyboard itself.
TEST_F(EmbeddedShow, IsXsecurelocksSaverModule)
{
    ASSERT_TRUE(hand_over(m_directory));
    Client locker = m_session->start(as_ordinary_user({"xsecurelock"}),
                                     {"HOME=" + m_directory, "XSECURELOCK_SAVER=" + PROGRAM,
                                      "VORNELIX_WINDIR=" + m_directory + "/windows"});
    const Place screen{0, 0, WIDTH, HEIGHT};
    Screenshot shot = ScreenWhen([&](const Screenshot& s) { return ShowsPhotoIn(s, screen); });
    Keep(shot, "xsecurelock");
    EXPECT_TRUE(ShowsPhotoIn(shot, screen));
}

}  // namespace
}  // namespace real_display
