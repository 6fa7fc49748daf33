// The SDL backend on a real X display: what it shows, where, and the input it receives while
// another program tries to take the keyboard.
#include <gtest/gtest.h>
#include <sdl_backend/sdl_backend.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <ostream>
#include <vector>

#include "desktop_session.h"
#include "test_support/case_name.h"
#include "vanished_window.h"

namespace real_display {
namespace {

using backend::Event;
using backend::EventType;

constexpr uint32_t RED = 0xC01020;
constexpr uint32_t BLUE = 0x2040E0;
constexpr uint32_t GREEN = 0x10A040;

struct Image {
    int width;
    int height;
    std::vector<uint32_t> pixels;
};

Image solid(int width, int height, uint32_t colour)
{
    return {width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height, colour)};
}

class SdlBackendTest : public ::testing::Test {
protected:
    void open(int width, int height, DesktopSession::Root root = DesktopSession::Root::Black)
    {
        m_session = std::make_unique<DesktopSession>(width, height, root);
        ASSERT_TRUE(m_session->ready()) << "Xvfb did not start";
        m_backend = sdl_backend::create();
        ASSERT_NE(m_backend, nullptr);
    }

    backend::SurfaceId show(const backend::SurfaceSpec& request, const Image& image)
    {
        backend::SurfaceId surface = m_backend->create_surface(request);
        EXPECT_NE(surface, backend::NO_SURFACE);
        m_backend->show_surface(surface, true);
        present(surface, image);
        return surface;
    }

    void present(backend::SurfaceId surface, const Image& image)
    {
        m_backend->present(surface, image.pixels.data(), image.width, image.height, image.width,
                           {0, 0, image.width, image.height});
    }

    // Takes events for the time given and keeps them.
    std::vector<Event> pump(int ms)
    {
        std::vector<Event> events;
        uint64_t end = m_backend->now_ms() + static_cast<uint64_t>(ms);
        Event event;
        for (uint64_t now = m_backend->now_ms(); now < end; now = m_backend->now_ms()) {
            if (m_backend->wait_event(event, static_cast<int>(end - now))) {
                events.push_back(event);
            }
        }
        return events;
    }

    // Takes events until the screen shows what is wanted, or some seconds have passed.
    Screenshot screen_when(const std::function<bool(const Screenshot&)>& wanted)
    {
        Screenshot shot;
        for (int waited = 0; waited < 5000; waited += 100) {
            pump(100);
            shot = m_session->screenshot();
            if (wanted(shot)) {
                break;
            }
        }
        return shot;
    }

    // Takes events until one matches or the time is up.
    bool wait_for(const std::function<bool(const Event&)>& wanted, Event& found, int ms = 3000)
    {
        uint64_t end = m_backend->now_ms() + static_cast<uint64_t>(ms);
        for (uint64_t now = m_backend->now_ms(); now < end; now = m_backend->now_ms()) {
            if (m_backend->wait_event(found, static_cast<int>(end - now)) && wanted(found)) {
                return true;
            }
        }
        return false;
    }

    bool key_down(Event& found)
    {
        return wait_for([](const Event& event) { return event.type == EventType::KeyDown; }, found);
    }

    // Another program's window, raised and given the keyboard focus.
    Client take_focus_with_another_program()
    {
        Client other = m_session->start(
            {"xlogo", "-display", m_session->display(), "-geometry", "200x150+20+20"});
        std::string window;
        EXPECT_TRUE(m_session->run(
            {"xdotool", "search", "--sync", "--onlyvisible", "--class", "xlogo"}, &window));
        window = window.substr(0, window.find('\n'));
        m_session->run({"xdotool", "windowraise", window});
        m_session->run({"xdotool", "windowfocus", window});
        return other;
    }

    void xdotool(const std::vector<std::string>& arguments)
    {
        std::vector<std::string> argv{"xdotool"};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        ASSERT_TRUE(m_session->run(argv));
    }

    std::unique_ptr<DesktopSession> m_session;
    std::unique_ptr<backend::Backend> m_backend;
};

backend::SurfaceSpec full_screen(int width, int height)
{
    backend::SurfaceSpec request;
    request.rect = {0, 0, width, height};
    request.topmost = true;
    request.full_screen = true;
    request.title = "locked";
    return request;
}

TEST_F(SdlBackendTest, FullScreenSurfaceCoversTheDisplayAndKeepsTheKeyboard)
{
    open(640, 480);
    show(full_screen(640, 480), solid(640, 480, RED));
    pump(300);
    Client other = take_focus_with_another_program();
    Screenshot shot =
        screen_when([](const Screenshot& s) { return s.count_unlike(0, 0, 640, 480, RED) == 0; });
    EXPECT_EQ(shot.count_unlike(0, 0, 640, 480, RED), 0);

    xdotool({"key", "a", "shift+b"});
    Event event;
    ASSERT_TRUE(key_down(event));
    EXPECT_EQ(event.virtual_key, 'A');
    EXPECT_EQ(event.character, 'a');
    ASSERT_TRUE(key_down(event));
    ASSERT_EQ(event.virtual_key, 0x10);  // the Shift key itself
    ASSERT_TRUE(key_down(event));
    EXPECT_EQ(event.virtual_key, 'B');
    EXPECT_EQ(event.character, 'B');
    EXPECT_EQ(event.modifiers, backend::MOD_SHIFT);
}

// Nothing looks at the focus on a clock: the lock hears that another program took it, and
// takes it back.
TEST_F(SdlBackendTest, FullScreenSurfaceTakesBackTheFocusAnotherProgramTook)
{
    open(640, 480);
    show(full_screen(640, 480), solid(640, 480, RED));
    pump(300);
    auto focus = [this] {
        std::string window;
        m_session->run({"xdotool", "getwindowfocus"}, &window);
        return window;
    };
    std::string locked = focus();
    ASSERT_FALSE(locked.empty());

    Client other = take_focus_with_another_program();
    std::string now = focus();
    for (int waited = 0; now != locked && waited < 3000; waited += 100) {
        pump(100);
        now = focus();
    }
    EXPECT_EQ(now, locked);
}

struct KeyCase {
    const char* name;
    const char* keys;  // as xdotool names them
    uint8_t virtual_key;
    uint8_t character;
    uint8_t modifiers;
    const char* layout = "us";
};

void PrintTo(const KeyCase& c, std::ostream* out)
{
    *out << c.name;
}

class SdlBackendKeys : public SdlBackendTest, public ::testing::WithParamInterface<KeyCase> {};

// The last key pressed in a combination is the one the case is about.
TEST_P(SdlBackendKeys, KeyArrivesAsWindowsKeyAndCharacter)
{
    const KeyCase& key = GetParam();
    open(320, 240);
    ASSERT_TRUE(m_session->run({"setxkbmap", "-display", m_session->display(), key.layout}));
    show(full_screen(320, 240), solid(320, 240, BLUE));
    pump(300);
    xdotool({"key", key.keys});
    Event event;
    Event last;
    bool any = false;
    while (key_down(event)) {
        last = event;
        any = true;
        if (event.virtual_key == key.virtual_key && event.character == key.character) {
            break;
        }
    }
    ASSERT_TRUE(any);
    EXPECT_EQ(last.virtual_key, key.virtual_key);
    EXPECT_EQ(last.character, key.character);
    EXPECT_EQ(last.modifiers, key.modifiers);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SdlBackendKeys,
    ::testing::Values(
        KeyCase{"Letter", "q", 'Q', 'q', 0}, KeyCase{"Digit", "7", '7', '7', 0},
        KeyCase{"Space", "space", 0x20, ' ', 0}, KeyCase{"Enter", "Return", 0x0D, 0x0D, 0},
        KeyCase{"Backspace", "BackSpace", 0x08, 0x08, 0}, KeyCase{"Tab", "Tab", 0x09, 0x09, 0},
        KeyCase{"Escape", "Escape", 0x1B, 0x1B, 0}, KeyCase{"F1", "F1", 0x70, 0, 0},
        KeyCase{"Left", "Left", 0x25, 0, 0}, KeyCase{"Delete", "Delete", 0x2E, 0, 0},
        KeyCase{"ControlLetter", "ctrl+c", 'C', 0x03, backend::MOD_CONTROL},
        KeyCase{"AltLetter", "alt+x", 'X', 'x', backend::MOD_ALT},
        KeyCase{"KeypadPlus", "KP_Add", 0x6B, '+', 0}, KeyCase{"Comma", "comma", 0xBC, ',', 0},
        // On a French keyboard the digit row keeps the digits' virtual keys, as on Windows.
        KeyCase{"Latin1Letter", "eacute", '2', 0xE9, 0, "fr"},
        // AltGr is Ctrl+Alt to Windows.
        KeyCase{"EuroSign", "EuroSign", 'E', 0x80, backend::MOD_CONTROL | backend::MOD_ALT, "fr"}),
    test_support::case_name);

// A VGA-sized screen on a wider display: scaled up with square pixels between black bars, and
// the pointer's position converted back.
TEST_F(SdlBackendTest, EmulatedScreenIsScaledAndLetterboxed)
{
    open(1280, 800, DesktopSession::Root::White);
    m_backend->set_screen_size({640, 480});
    Image halves = solid(640, 480, RED);
    for (int y = 0; y < 480; ++y) {
        std::fill_n(halves.pixels.begin() + y * 640 + 320, 320, BLUE);
    }
    show(full_screen(640, 480), halves);

    // 800 / 480 is the smaller ratio: the screen is 1066 pixels wide, 107 from the left; the
    // bars beside it are black over the white desktop.
    Screenshot shot =
        screen_when([](const Screenshot& s) { return s.count_unlike(108, 0, 530, 800, RED) == 0; });
    EXPECT_EQ(shot.count_unlike(0, 0, 106, 800, 0x000000), 0);
    EXPECT_EQ(shot.count_unlike(108, 0, 530, 800, RED), 0);
    EXPECT_EQ(shot.count_unlike(641, 0, 530, 800, BLUE), 0);
    EXPECT_EQ(shot.count_unlike(1175, 0, 105, 800, 0x000000), 0);

    xdotool({"mousemove", "700", "300"});
    Event event;
    ASSERT_TRUE(wait_for([](const Event& e) { return e.type == EventType::MouseMove; }, event));
    // The screen pixel under the middle of display pixel (700, 300), 5 / 3 display pixels wide.
    EXPECT_EQ(event.x, (2 * (700 - 107) + 1) * 480 / 1600);
    EXPECT_EQ(event.y, (2 * 300 + 1) * 480 / 1600);

    std::vector<uint32_t> arrow(32 * 32, 0xFF000000);
    backend::CursorImage cursor{32, 32, 1, 1, arrow.data()};
    m_backend->set_cursor(&cursor);
    m_backend->set_cursor(&cursor);
    m_backend->set_cursor(nullptr);
    m_backend->set_cursor_pos(100, 50);
    std::string location;
    ASSERT_TRUE(m_session->run({"xdotool", "getmouselocation", "--shell"}, &location));
    EXPECT_NE(location.find("X=274\n"), std::string::npos) << location;
    EXPECT_NE(location.find("Y=84\n"), std::string::npos) << location;
}

// Surfaces of windows that are not full screen stand where their windows are, and an owned one
// stays above its owner when the owner is raised.
TEST_F(SdlBackendTest, SurfacesStandAtTheirPlacesWithOwnedOnesAbove)
{
    open(640, 480);
    backend::SurfaceSpec owner;
    owner.rect = {40, 30, 300, 200};
    owner.title = "owner";
    backend::SurfaceId owner_surface = show(owner, solid(300, 200, GREEN));
    backend::SurfaceSpec owned;
    owned.rect = {200, 150, 250, 150};
    owned.owner = owner_surface;
    owned.title = "owned";
    show(owned, solid(250, 150, BLUE));
    m_backend->raise_surface(owner_surface);

    Screenshot shot = screen_when(
        [](const Screenshot& s) { return s.count_unlike(200, 150, 250, 150, BLUE) == 0; });
    EXPECT_EQ(shot.count_unlike(40, 30, 160, 120, GREEN), 0);
    EXPECT_EQ(shot.count_unlike(200, 150, 250, 150, BLUE), 0);

    xdotool({"mousemove", "60", "50", "click", "1"});
    Event event;
    ASSERT_TRUE(wait_for([](const Event& e) { return e.type == EventType::ButtonDown; }, event));
    EXPECT_EQ(event.surface, owner_surface);
    EXPECT_EQ(event.button, backend::MouseButton::Left);
    EXPECT_EQ(event.x, 60);
    EXPECT_EQ(event.y, 50);
}

// Focus passing to another of our surfaces is no loss; to another program it is.
TEST_F(SdlBackendTest, SurfaceLosingTheDesktopFocusHearsOfIt)
{
    open(640, 480);
    backend::SurfaceSpec first;
    first.rect = {20, 20, 200, 100};
    first.title = "first";
    backend::SurfaceId first_surface = show(first, solid(200, 100, GREEN));
    Event event;
    ASSERT_TRUE(wait_for([](const Event& e) { return e.type == EventType::FocusGained; }, event));
    EXPECT_EQ(event.surface, first_surface);

    backend::SurfaceSpec second;
    second.rect = {300, 300, 200, 100};
    second.title = "second";
    backend::SurfaceId second_surface = show(second, solid(200, 100, BLUE));
    std::string window = m_session->wait_for_window("second");
    ASSERT_FALSE(window.empty());
    xdotool({"windowfocus", window});
    std::vector<Event> events = pump(600);
    auto of_type = [&](EventType type) {
        return std::count_if(events.begin(), events.end(),
                             [&](const Event& e) { return e.type == type; });
    };
    EXPECT_EQ(of_type(EventType::FocusLost), 0);
    ASSERT_EQ(of_type(EventType::FocusGained), 1);
    EXPECT_EQ(std::find_if(events.begin(), events.end(),
                           [](const Event& e) { return e.type == EventType::FocusGained; })
                  ->surface,
              second_surface);

    Client other = take_focus_with_another_program();
    ASSERT_TRUE(wait_for([](const Event& e) { return e.type == EventType::FocusLost; }, event));
    EXPECT_EQ(event.surface, second_surface);
}

TEST_F(SdlBackendTest, TerminationSignalsBecomeTerminateEvents)
{
    open(320, 240);
    uint64_t before = m_backend->now_ms();
    for (int signal : {SIGTERM, SIGINT}) {
        std::raise(signal);
        Event event;
        ASSERT_TRUE(m_backend->wait_event(event, 2000));
        EXPECT_EQ(event.type, EventType::Terminate);
    }
    Event event;
    EXPECT_FALSE(m_backend->wait_event(event, 100));
    EXPECT_GE(m_backend->now_ms(), before + 100);
}

// Windows vanish while requests about them are on their way, ours and other programs' alike;
// such a request failing must not end the process that holds the locked screen.
TEST_F(SdlBackendTest, RequestAboutAVanishedWindowLeavesTheLockStanding)
{
    open(320, 240);
    show(full_screen(320, 240), solid(320, 240, RED));
    EXPECT_TRUE(ask_about_a_vanished_window(m_session->display()));

    Screenshot shot =
        screen_when([](const Screenshot& s) { return s.count_unlike(0, 0, 320, 240, RED) == 0; });
    EXPECT_EQ(shot.count_unlike(0, 0, 320, 240, RED), 0);
}

}  // namespace
}  // namespace real_display
