// The saver on an X screen of several monitors of different sizes (RandR 1.5 monitors that
// `xrandr --setmonitor` declares on Xvfb, one display to SDL): the photo centred on every
// monitor, the others black with Monitors=black in win.ini, a monitor plugged in during a lock
// covered at once and one removed no more drawn, and the pointer and keys counting on any
// monitor as on the primary one.
#include <gtest/gtest.h>
#include <headless/png_file.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "desktop_session.h"
#include "lock_directory.h"
#include "saver_support/control_ini.h"
#include "test_support/case_name.h"

namespace real_display {
namespace {

constexpr uint32_t GREEN = 0x10C020;
constexpr int PHOTO_W = 160;
constexpr int PHOTO_H = 120;
constexpr int TOLERANCE = 24;

// The primary monitor, whose size the platform's screen takes; one smaller, on which the screen
// is shrunk to 5/8; one twice as large, on which it stands at twice its size.
const Place PRIMARY{0, 0, 640, 400};
const Place SMALLER{640, 0, 400, 300};
const Place TWICE{1040, 0, 1280, 800};
constexpr int SCREEN_W = 2320;
constexpr int SCREEN_H = 800;

struct Shown {
    Place monitor;
    double scale;
};
const Shown ON_PRIMARY{PRIMARY, 1.0};
const Shown ON_SMALLER{SMALLER, 0.625};
const Shown ON_TWICE{TWICE, 2.0};

// The green photo at the scale, centred on the monitor, black in the monitor's corner and
// beside the photo; its edges are left out, where scaling may round either way.
bool ShowsPhoto(const Screenshot& shot, const Shown& shown)
{
    const Place& monitor = shown.monitor;
    const int width = static_cast<int>(PHOTO_W * shown.scale);
    const int height = static_cast<int>(PHOTO_H * shown.scale);
    const int x = monitor.x + (monitor.width - width) / 2;
    const int y = monitor.y + (monitor.height - height) / 2;
    return shot.width == SCREEN_W &&
           shot.count_unlike(x + 3, y + 3, width - 6, height - 6, GREEN, TOLERANCE) == 0 &&
           shot.count_unlike(monitor.x + 2, monitor.y + 2, 8, 8, 0) == 0 &&
           shot.count_unlike(x - 10, y + 3, 6, height - 6, 0) == 0;
}

bool IsBlack(const Screenshot& shot, const Place& monitor)
{
    return shot.width == SCREEN_W &&
           shot.count_unlike(monitor.x, monitor.y, monitor.width, monitor.height, 0) == 0;
}

// The Enter Password dialog over the middle of the photo on the primary monitor.
bool ShowsDialog(const Screenshot& shot)
{
    const int middle_x = PRIMARY.width / 2;
    const int middle_y = PRIMARY.height / 2;
    return shot.width == SCREEN_W &&
           shot.count_unlike(middle_x - 20, middle_y - 10, 40, 20, GREEN, TOLERANCE) > 400;
}

// The saver stands in the composite overlay window over the whole X screen where the server has
// one, else in a window on each monitor.
struct ServerCase {
    const char* name;
    DesktopSession::Composite composite;
};

class SaverOnMonitors : public ::testing::TestWithParam<ServerCase> {
protected:
    void SetUp() override
    {
        m_directory = make_lock_directory("monitors", 0x10C020, PHOTO_W, PHOTO_H);
        ASSERT_FALSE(m_directory.empty());
        m_session =
            std::make_unique<DesktopSession>(SCREEN_W, SCREEN_H, DesktopSession::Root::Black,
                                             DesktopSession::Memory::Shared, GetParam().composite);
        ASSERT_TRUE(m_session->ready()) << "Xvfb did not start";
    }

    void TearDown() override
    {
        m_session.reset();
        std::filesystem::remove_all(m_directory);
    }

    // The one photo, shown until the saver ends; with the password "secret" when protected.
    void WriteSettings(bool protect, const std::string& win_ini = "") const
    {
        std::map<std::string, std::string> settings{{"IMAGE DIR", m_directory + "/photos"},
                                                    {"DISPLAY", "2005"},
                                                    {"INDEX", "0"},
                                                    {"PWProtected", protect ? "1" : "0"}};
        saver_support::WriteControlIni(m_directory + "/windows", settings, protect ? "secret" : "");
        if (!win_ini.empty()) std::ofstream(m_directory + "/windows/win.ini") << win_ini;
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

    Screenshot ScreenWhen(const std::function<bool(const Screenshot&)>& wanted) const
    {
        return m_session->screen_when(wanted, 15000);
    }

    void Keep(const Screenshot& shot, const std::string& name) const
    {
        headless::write_png(std::string(VORNELIX_BINARY_DIR) + "/real_display_monitors_saver_" +
                                name + "_" + GetParam().name + ".png",
                            shot.pixels.data(), shot.width, shot.height, shot.width);
    }

    std::string m_directory;
    std::unique_ptr<DesktopSession> m_session;
};

TEST_P(SaverOnMonitors, ShowsThePhotoCentredOnEveryMonitor)
{
    ASSERT_TRUE(m_session->split_into_monitors({PRIMARY, SMALLER, TWICE}));
    WriteSettings(false);
    Client saver = StartSaver();
    auto everywhere = [](const Screenshot& s) {
        return ShowsPhoto(s, ON_PRIMARY) && ShowsPhoto(s, ON_SMALLER) && ShowsPhoto(s, ON_TWICE);
    };
    const Screenshot shot = ScreenWhen(everywhere);
    Keep(shot, "everywhere");
    EXPECT_TRUE(ShowsPhoto(shot, ON_PRIMARY));
    EXPECT_TRUE(ShowsPhoto(shot, ON_SMALLER));
    EXPECT_TRUE(ShowsPhoto(shot, ON_TWICE));
    // Below the smaller monitor no monitor shows anything.
    EXPECT_EQ(
        shot.count_unlike(SMALLER.x, SMALLER.height, SMALLER.width, SCREEN_H - SMALLER.height, 0),
        0);
}

TEST_P(SaverOnMonitors, LeavesTheOthersBlackWhenWinIniSaysSo)
{
    ASSERT_TRUE(m_session->split_into_monitors({PRIMARY, SMALLER, TWICE}));
    WriteSettings(false, "[Vornelix]\nMonitors=black\n");
    Client saver = StartSaver();
    const Screenshot shot = ScreenWhen([](const Screenshot& s) {
        return ShowsPhoto(s, ON_PRIMARY) && IsBlack(s, SMALLER) && IsBlack(s, TWICE);
    });
    Keep(shot, "black");
    EXPECT_TRUE(ShowsPhoto(shot, ON_PRIMARY));
    EXPECT_TRUE(IsBlack(shot, SMALLER));
    EXPECT_TRUE(IsBlack(shot, TWICE));
}

TEST_P(SaverOnMonitors, CoversAMonitorPluggedInDuringTheLockAndForgetsOneRemoved)
{
    ASSERT_TRUE(m_session->split_into_monitors({PRIMARY, SMALLER}));
    WriteSettings(true);
    Client keeper = StartSaver();
    Screenshot shot = ScreenWhen([](const Screenshot& s) {
        return ShowsPhoto(s, ON_PRIMARY) && ShowsPhoto(s, ON_SMALLER) && IsBlack(s, TWICE);
    });
    ASSERT_TRUE(ShowsPhoto(shot, ON_PRIMARY) && ShowsPhoto(shot, ON_SMALLER) &&
                IsBlack(shot, TWICE));

    ASSERT_TRUE(m_session->add_monitor("PLUGGED", TWICE));
    shot = ScreenWhen([](const Screenshot& s) {
        return ShowsPhoto(s, ON_PRIMARY) && ShowsPhoto(s, ON_SMALLER) && ShowsPhoto(s, ON_TWICE);
    });
    Keep(shot, "plugged_in");
    EXPECT_TRUE(ShowsPhoto(shot, ON_TWICE)) << "the monitor plugged in is not covered";

    ASSERT_TRUE(m_session->remove_monitor("M2"));
    shot = ScreenWhen([](const Screenshot& s) {
        return ShowsPhoto(s, ON_PRIMARY) && IsBlack(s, SMALLER) && ShowsPhoto(s, ON_TWICE);
    });
    Keep(shot, "removed");
    EXPECT_TRUE(IsBlack(shot, SMALLER)) << "the monitor removed is still drawn";
    EXPECT_TRUE(ShowsPhoto(shot, ON_PRIMARY));
    EXPECT_TRUE(ShowsPhoto(shot, ON_TWICE));
    EXPECT_EQ(keeper.wait_exit(0), -1) << "the lock ended";
}

// Along a row of the smaller monitor, beside the primary one: a move there is a move on the
// screen, not a pointer held at its edge.
TEST_P(SaverOnMonitors, APointerMoveOverAnotherMonitorWakesTheShow)
{
    ASSERT_TRUE(m_session->split_into_monitors({PRIMARY, SMALLER, TWICE}));
    ASSERT_TRUE(Xdotool({"mousemove", "700", "150"}));
    WriteSettings(false);
    Client saver = StartSaver();
    ASSERT_TRUE(ShowsPhoto(
        ScreenWhen([](const Screenshot& s) { return ShowsPhoto(s, ON_SMALLER); }), ON_SMALLER));
    for (int x = 720; x <= 1000; x += 40) {
        ASSERT_TRUE(Xdotool({"mousemove", std::to_string(x), "150"}));
    }
    EXPECT_EQ(saver.wait_exit(10000), 0) << "the show did not wake";
}

TEST_P(SaverOnMonitors, KeysTypedOverAnotherMonitorReachThePasswordDialog)
{
    ASSERT_TRUE(m_session->split_into_monitors({PRIMARY, SMALLER, TWICE}));
    ASSERT_TRUE(Xdotool({"mousemove", "1800", "700"}));
    WriteSettings(true);
    Client keeper = StartSaver();
    ASSERT_TRUE(ShowsPhoto(ScreenWhen([](const Screenshot& s) { return ShowsPhoto(s, ON_TWICE); }),
                           ON_TWICE));
    ASSERT_TRUE(Xdotool({"key", "a"}));
    const Screenshot shot = ScreenWhen(ShowsDialog);
    Keep(shot, "password");
    ASSERT_TRUE(ShowsDialog(shot)) << "no Enter Password dialog";
    ASSERT_TRUE(Xdotool({"type", "secret"}));
    ASSERT_TRUE(Xdotool({"key", "Return"}));
    EXPECT_EQ(keeper.wait_exit(10000), 0) << "the password did not reach the dialog";
}

INSTANTIATE_TEST_SUITE_P(
    Servers, SaverOnMonitors,
    ::testing::Values(ServerCase{"InTheOverlay", DesktopSession::Composite::Offered},
                      ServerCase{"WithoutTheOverlay", DesktopSession::Composite::Missing}),
    test_support::case_name);

}  // namespace
}  // namespace real_display
