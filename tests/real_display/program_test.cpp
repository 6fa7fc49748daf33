// The display test programs run with the SDL backend on a real X display and with the headless
// backend on the same script: what the screen shows must be the same, the locked screen must
// keep the keyboard while another program tries to take it, and the dialog box without an
// owner must stand on the desktop as a window of its own.
#include <gtest/gtest.h>
#include <headless/png_file.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "desktop_session.h"

namespace real_display {
namespace {

constexpr int WIDTH = 640;
constexpr int HEIGHT = 480;
constexpr uint32_t RED = 0xC01020;
constexpr uint32_t GREEN = 0x10A040;
constexpr uint32_t WHITE = 0xFFFFFF;

std::string program_path(const std::string& name)
{
    return std::string(VORNELIX_BINARY_DIR) + "/" + name;
}

// How many pixels of the screenshot differ from what the headless backend drew by more than a
// little in a channel; all of them when the sizes differ.
int differing_pixels(const Screenshot& shown, const headless::Image& drawn)
{
    if (shown.width != drawn.width || shown.height != drawn.height) {
        return drawn.width * drawn.height + 1;
    }
    int different = 0;
    for (size_t i = 0; i < drawn.pixels.size(); ++i) {
        for (int shift : {0, 8, 16}) {
            int difference = static_cast<int>((shown.pixels[i] >> shift) & 0xFF) -
                             static_cast<int>((drawn.pixels[i] >> shift) & 0xFF);
            if (std::abs(difference) > 4) {
                ++different;
                break;
            }
        }
    }
    return different;
}

// When they differ, the screenshot is kept in the build folder to look at.
void expect_same(const Screenshot& shown, const headless::Image& drawn, const std::string& name)
{
    int different = differing_pixels(shown, drawn);
    if (different != 0) {
        std::string kept = std::string(VORNELIX_BINARY_DIR) + "/" + name + ".png";
        headless::write_png(kept, shown.pixels.data(), shown.width, shown.height, shown.width);
        ADD_FAILURE() << different << " pixels differ from the headless drawing; see " << kept;
    }
}

// The VGA screen on a 1280 x 800 display: 800 / 480 is the smaller ratio, so the screen is 1066
// pixels wide, 107 from the left.
constexpr int VGA_OFFSET = 107;

struct ScaledComparison {
    int compared = 0;
    int different = 0;
};

// Each display pixel shows the screen pixel under it. Only pixels whose neighbours all have the
// same colour are compared, so that rounding at the edges of a scaled pixel does not count.
ScaledComparison compare_scaled(const Screenshot& shown, const headless::Image& drawn)
{
    ScaledComparison comparison;
    if (shown.width != 1280 || shown.height != 800 || drawn.width != 640 || drawn.height != 480) {
        comparison.different = 1;
        return comparison;
    }
    auto source = [&](int x, int y) { return drawn.pixels[static_cast<size_t>(y) * 640 + x]; };
    for (int y = 0; y < 800; ++y) {
        for (int x = VGA_OFFSET; x < VGA_OFFSET + 1066; ++x) {
            int sx = (x - VGA_OFFSET) * 480 / 800;
            int sy = y * 480 / 800;
            if (sx < 1 || sy < 1 || sx > 638 || sy > 478) {
                continue;
            }
            bool uniform = true;
            for (int ny = sy - 1; ny <= sy + 1; ++ny) {
                for (int nx = sx - 1; nx <= sx + 1; ++nx) {
                    uniform = uniform && source(nx, ny) == source(sx, sy);
                }
            }
            if (uniform) {
                ++comparison.compared;
                comparison.different += shown.at(x, y) != source(sx, sy);
            }
        }
    }
    return comparison;
}

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char directory[] = "/tmp/xtest_program_XXXXXX";
        ASSERT_NE(mkdtemp(directory), nullptr);
        m_directory = directory;
    }

    void open(int width = WIDTH, int height = HEIGHT)
    {
        m_width = width;
        m_height = height;
        m_session = std::make_unique<DesktopSession>(width, height);
        ASSERT_TRUE(m_session->ready()) << "Xvfb did not start";
    }

    void TearDown() override { std::filesystem::remove_all(m_directory); }

    std::vector<std::string> environment(const std::string& backend) const
    {
        std::vector<std::string> settings{
            "VORNELIX_BACKEND=" + backend, "VORNELIX_WINDIR=" + m_directory + "/" + backend,
            "VORNELIX_HEADLESS_SIZE=" + std::to_string(m_width) + "x" + std::to_string(m_height),
            "VORNELIX_HEADLESS_SCRIPT=" + m_directory + "/script"};
        settings.insert(settings.end(), m_settings.begin(), m_settings.end());
        return settings;
    }

    // Runs the program headless on the script; returns its exit code.
    // Screenshot steps name files in the test's directory.
    int run_headless(const std::string& program, std::string script)
    {
        for (size_t at = script.find("screenshot "); at != std::string::npos;
             at = script.find("screenshot ", at + 1)) {
            script.insert(at + 11, m_directory + "/");
        }
        std::ofstream(m_directory + "/script") << script;
        Client run = m_session->start({program_path(program)}, environment("headless"));
        return run.wait_exit(30000);
    }

    headless::Image headless_shot(const std::string& name) const
    {
        headless::Image image;
        EXPECT_TRUE(headless::read_png(m_directory + "/" + name, image)) << name;
        return image;
    }

    Client run_on_display(const std::string& program)
    {
        return m_session->start({program_path(program)}, environment("sdl"));
    }

    Client take_focus_with_another_program()
    {
        Client other = m_session->start(
            {"xlogo", "-display", m_session->display(), "-geometry", "200x150+20+20"});
        std::string window = m_session->wait_for_window("xlogo");
        EXPECT_FALSE(window.empty());
        m_session->run({"xdotool", "windowraise", window});
        m_session->run({"xdotool", "windowfocus", window});
        // Through the window manager too, where there is one.
        m_session->run({"xdotool", "windowactivate", window});
        return other;
    }

    Screenshot screen_when(const std::function<bool(const Screenshot&)>& wanted) const
    {
        return m_session->screen_when(wanted);
    }

    Screenshot screen_showing(const headless::Image& drawn) const
    {
        return screen_when(
            [&](const Screenshot& shot) { return differing_pixels(shot, drawn) == 0; });
    }

    std::string m_directory;
    std::unique_ptr<DesktopSession> m_session;
    int m_width = WIDTH;
    int m_height = HEIGHT;
    std::vector<std::string> m_settings;  // for both runs
};

TEST_F(ProgramTest, LockedScreenCoversTheDisplayAndKeepsTheKeyboard)
{
    std::string script =
        "500 screenshot first.png\n"
        "600 type g\n"
        "900 screenshot typed.png\n"
        "1000 key 0x1B\n";
    open();
    ASSERT_EQ(run_headless("xtest_lock", script), 0);
    headless::Image first = headless_shot("first.png");
    headless::Image typed = headless_shot("typed.png");

    Client program = run_on_display("xtest_lock");
    ASSERT_FALSE(m_session->wait_for_window("Lock").empty());
    Screenshot shown = screen_showing(first);
    EXPECT_EQ(shown.count_unlike(0, 0, WIDTH, HEIGHT, RED, 4), 0);
    expect_same(shown, first, "real_display_lock_first");

    Client other = take_focus_with_another_program();
    ASSERT_TRUE(m_session->run({"xdotool", "type", "g"}));
    shown = screen_showing(typed);
    EXPECT_EQ(shown.count_unlike(0, 0, WIDTH, HEIGHT, GREEN, 4), 0);
    expect_same(shown, typed, "real_display_lock_typed");

    // Drawn outside painting while the program is busy: shown at once, and painted over after.
    ASSERT_TRUE(m_session->run({"xdotool", "type", "w"}));
    shown = screen_when(
        [](const Screenshot& shot) { return shot.count_unlike(0, 0, WIDTH, HEIGHT, WHITE) == 0; });
    EXPECT_EQ(shown.count_unlike(0, 0, WIDTH, HEIGHT, WHITE), 0);
    shown = screen_showing(typed);
    expect_same(shown, typed, "real_display_lock_after_work");

    ASSERT_TRUE(m_session->run({"xdotool", "key", "Escape"}));
    EXPECT_EQ(program.wait_exit(10000), 0);
}

// On a desktop with a window manager: the locked screen still covers everything and keeps the
// keyboard when another window is activated, and the dialog box stands where the program put it.
TEST_F(ProgramTest, WindowsKeepTheirPlacesUnderAWindowManager)
{
    open();
    Client manager = m_session->start_window_manager();

    Client lock = run_on_display("xtest_lock");
    ASSERT_FALSE(m_session->wait_for_window("Lock").empty());
    Screenshot shown = screen_when(
        [](const Screenshot& shot) { return shot.count_unlike(0, 0, WIDTH, HEIGHT, RED, 4) == 0; });
    EXPECT_EQ(shown.count_unlike(0, 0, WIDTH, HEIGHT, RED, 4), 0);
    Client other = take_focus_with_another_program();
    ASSERT_TRUE(m_session->run({"xdotool", "type", "g"}));
    shown = screen_when([](const Screenshot& shot) {
        return shot.count_unlike(0, 0, WIDTH, HEIGHT, GREEN, 4) == 0;
    });
    EXPECT_EQ(shown.count_unlike(0, 0, WIDTH, HEIGHT, GREEN, 4), 0);
    ASSERT_TRUE(m_session->run({"xdotool", "key", "Escape"}));
    EXPECT_EQ(lock.wait_exit(10000), 0);
    other.stop();

    // The OK button's middle, where the program drew it.
    Client dialog = run_on_display("xtest_dialog");
    ASSERT_FALSE(m_session->wait_for_window("Display Test").empty());
    screen_when(
        [](const Screenshot& shot) { return shot.width == WIDTH && shot.at(157, 135) != 0; });
    ASSERT_TRUE(m_session->run({"xdotool", "mousemove", "157", "135", "click", "1"}));
    EXPECT_EQ(dialog.wait_exit(10000), 1);
}

// The program ends by itself, through its message loop, also from inside a modal dialog box.
TEST_F(ProgramTest, TerminationSignalsEndTheProgramCleanly)
{
    open();
    struct Case {
        const char* program;
        const char* window;
        int signal;
    };
    for (const Case& run : {Case{"xtest_lock", "Lock", SIGTERM}, Case{"xtest_lock", "Lock", SIGINT},
                            Case{"xtest_dialog", "Display Test", SIGTERM}}) {
        SCOPED_TRACE(run.program);
        Client program = run_on_display(run.program);
        ASSERT_FALSE(m_session->wait_for_window(run.window).empty());
        kill(program.pid(), run.signal);
        EXPECT_GE(program.wait_exit(10000), 0);
    }
}

TEST_F(ProgramTest, UnownedDialogStandsAsAWindowOfItsOwn)
{
    std::string script =
        "500 screenshot dialog.png\n"
        "600 key 0x0D 13\n";
    open();
    ASSERT_EQ(run_headless("xtest_dialog", script), 1);
    headless::Image drawn = headless_shot("dialog.png");

    Client program = run_on_display("xtest_dialog");
    std::string window = m_session->wait_for_window("Display Test");
    ASSERT_FALSE(window.empty());
    Screenshot shown = screen_showing(drawn);
    expect_same(shown, drawn, "real_display_dialog");

    // The native window is the dialog: what it draws, with the black outer line of its frame.
    int left = WIDTH, top = HEIGHT, right = 0, bottom = 0;
    for (int y = 0; y < drawn.height; ++y) {
        for (int x = 0; x < drawn.width; ++x) {
            if (drawn.pixels[static_cast<size_t>(y) * drawn.width + x] != 0) {
                left = std::min(left, x), top = std::min(top, y);
                right = std::max(right, x + 1), bottom = std::max(bottom, y + 1);
            }
        }
    }
    std::string geometry;
    ASSERT_TRUE(m_session->run({"xdotool", "getwindowgeometry", "--shell", window}, &geometry));
    auto value = [&](const std::string& name) {
        size_t at = geometry.find(name + "=");
        return at == std::string::npos ? -1 : std::atoi(geometry.c_str() + at + name.size() + 1);
    };
    EXPECT_EQ(value("X"), left - 1) << geometry;
    EXPECT_EQ(value("Y"), top - 1) << geometry;
    EXPECT_EQ(value("WIDTH"), right - left + 2) << geometry;
    EXPECT_EQ(value("HEIGHT"), bottom - top + 2) << geometry;

    ASSERT_TRUE(m_session->run({"xdotool", "key", "Return"}));
    EXPECT_EQ(program.wait_exit(10000), 1);
}

// On the VGA driver the 640 x 480 screen is scaled up to a wider display with square pixels,
// and a click on the display reaches the button drawn under it.
TEST_F(ProgramTest, VgaScreenIsScaledUpAndClicksReachTheButtons)
{
    open(1280, 800);
    m_settings = {"VORNELIX_DISPLAY=vga"};
    // The OK button's middle on the screen.
    constexpr int OK_X = 157;
    constexpr int OK_Y = 135;
    std::string script =
        "500 screenshot dialog.png\n"
        "600 click " +
        std::to_string(OK_X) + " " + std::to_string(OK_Y) + "\n";
    ASSERT_EQ(run_headless("xtest_dialog", script), 1);
    headless::Image drawn = headless_shot("dialog.png");
    ASSERT_EQ(drawn.width, 640);
    ASSERT_EQ(drawn.height, 480);

    Client program = run_on_display("xtest_dialog");
    ASSERT_FALSE(m_session->wait_for_window("Display Test").empty());
    ScaledComparison comparison;
    screen_when([&](const Screenshot& shot) {
        comparison = compare_scaled(shot, drawn);
        return comparison.different == 0;
    });
    EXPECT_GT(comparison.compared, 1066 * 800 / 2);
    EXPECT_EQ(comparison.different, 0);

    int click_x = VGA_OFFSET + (2 * OK_X + 1) * 800 / 960;
    int click_y = (2 * OK_Y + 1) * 800 / 960;
    ASSERT_TRUE(m_session->run(
        {"xdotool", "mousemove", std::to_string(click_x), std::to_string(click_y), "click", "1"}));
    EXPECT_EQ(program.wait_exit(10000), 1);
}

}  // namespace
}  // namespace real_display
