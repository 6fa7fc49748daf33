// The backend's monitors as real X servers tell them: Xvfb split into RandR 1.5 monitors by
// `xrandr --setmonitor`, which SDL sees as one display, followed as monitors are added and
// removed; and Xorg with the dummy driver, whose monitors are outputs of their own, where SDL's
// display list and ours must agree.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "desktop_session.h"
#include "x11/monitors.h"

// Last: Xlib's macros (None, Bool, Expose) would clash with the names above.
#include <X11/Xlib.h>

namespace real_display {
namespace {

constexpr int SCREEN_W = 3000;
constexpr int SCREEN_H = 1200;
// Three monitors of different sizes side by side.
const Place LEFT{0, 0, 1600, 900};
const Place MIDDLE{1600, 0, 800, 600};
const Place RIGHT{2400, 0, 600, 1200};

std::vector<Place> places_of(const std::vector<backend::Rect>& rects)
{
    std::vector<Place> places;
    for (const backend::Rect& rect : rects) {
        places.push_back({rect.x, rect.y, rect.width, rect.height});
    }
    return places;
}

std::string told(const std::vector<Place>& places)
{
    std::string text;
    for (const Place& place : places) {
        text += " " + std::to_string(place.width) + "x" + std::to_string(place.height) + "+" +
                std::to_string(place.x) + "+" + std::to_string(place.y);
    }
    return text;
}

// Whether the monitors, told of their changes by the server, come to be those wanted.
bool comes_to(sdl_backend::x11::Monitors& monitors, const std::vector<Place>& wanted)
{
    return eventually([&] {
        monitors.take_changes();
        return places_of(monitors.list()) == wanted;
    });
}

class MonitorSource : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_session.ready()) << "Xvfb did not start"; }

    DesktopSession m_session{SCREEN_W, SCREEN_H};
};

TEST_F(MonitorSource, FollowsTheMonitorsAsTheyAreDeclaredAddedAndRemoved)
{
    sdl_backend::x11::Monitors monitors(m_session.display().c_str());
    ASSERT_GE(monitors.fd(), 0);
    EXPECT_EQ(places_of(monitors.list()), (std::vector<Place>{{0, 0, SCREEN_W, SCREEN_H}}))
        << told(places_of(monitors.list()));

    ASSERT_TRUE(m_session.split_into_monitors({LEFT, MIDDLE}));
    EXPECT_TRUE(comes_to(monitors, {LEFT, MIDDLE})) << told(places_of(monitors.list()));

    // One plugged in, and made the primary one: it comes first.
    ASSERT_TRUE(m_session.add_monitor("PLUGGED", RIGHT, true));
    EXPECT_TRUE(comes_to(monitors, {RIGHT, LEFT, MIDDLE})) << told(places_of(monitors.list()));
    EXPECT_EQ(places_of({monitors.screen()}), (std::vector<Place>{{0, 0, SCREEN_W, SCREEN_H}}));

    ASSERT_TRUE(m_session.remove_monitor("M2"));
    EXPECT_TRUE(comes_to(monitors, {RIGHT, LEFT})) << told(places_of(monitors.list()));
}

// Where RandR has no monitors the heads of Xinerama stand in; on Xvfb RandR itself answers
// Xinerama's questions, with its monitors.
TEST_F(MonitorSource, AsksXineramaForTheSameHeads)
{
    ASSERT_TRUE(m_session.split_into_monitors({LEFT, MIDDLE, RIGHT}));
    Display* display = XOpenDisplay(m_session.display().c_str());
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(places_of(sdl_backend::x11::xinerama_heads(display)),
              (std::vector<Place>{LEFT, MIDDLE, RIGHT}));
    XCloseDisplay(display);
}

// SDL's displays as it finds them when its video starts.
std::vector<Place> sdl_displays()
{
    std::vector<Place> displays;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return displays;
    }
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds{};
        SDL_GetDisplayBounds(i, &bounds);
        displays.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return displays;
}

bool by_place(const Place& a, const Place& b)
{
    return std::tie(a.x, a.y, a.width, a.height) < std::tie(b.x, b.y, b.width, b.height);
}

// Three outputs of their own, the second one primary: SDL sees three displays, and our monitors
// are the same three with the same one first; turning one off is followed.
TEST(MonitorSourceOnXorg, AgreesWithSdlWhereEachMonitorIsAnOutput)
{
    std::string why_not;
    std::unique_ptr<DesktopSession> session = DesktopSession::with_dummy_driver(why_not);
    if (session == nullptr) {
        GTEST_SKIP() << why_not;
    }
    const std::string display = session->display();
    ASSERT_TRUE(session->run({"xrandr", "-display", display, "--addmode", "DUMMY1", "1280x1024"}));
    ASSERT_TRUE(session->run({"xrandr", "-display", display, "--addmode", "DUMMY2", "800x600"}));
    ASSERT_TRUE(session->run({"xrandr",    "-display", display,  "--output",  "DUMMY0",   "--mode",
                              "1920x1080", "--pos",    "0x0",    "--output",  "DUMMY1",   "--mode",
                              "1280x1024", "--pos",    "1920x0", "--primary", "--output", "DUMMY2",
                              "--mode",    "800x600",  "--pos",  "3200x0"}));

    // SDL asks for the outputs as the server last probed them, which a query of xrandr makes it
    // do, as a monitor plugged in would.
    ASSERT_TRUE(session->run({"xrandr", "-display", display, "--query"}));
    std::vector<Place> sdls = sdl_displays();
    ASSERT_EQ(sdls.size(), 3U) << "SDL's displays:" << told(sdls);
    sdl_backend::x11::Monitors monitors(display.c_str());
    const std::vector<Place> ours = places_of(monitors.list());
    EXPECT_EQ(ours.front(), (Place{1920, 0, 1280, 1024})) << told(ours);
    EXPECT_EQ(ours.front(), sdls.front()) << "ours:" << told(ours) << " SDL's:" << told(sdls);
    std::vector<Place> ours_sorted = ours;
    std::sort(ours_sorted.begin(), ours_sorted.end(), by_place);
    std::sort(sdls.begin(), sdls.end(), by_place);
    EXPECT_EQ(ours_sorted, sdls) << "ours:" << told(ours) << " SDL's:" << told(sdls);

    ASSERT_TRUE(session->run({"xrandr", "-display", display, "--output", "DUMMY2", "--off"}));
    EXPECT_TRUE(comes_to(monitors, {{1920, 0, 1280, 1024}, {0, 0, 1920, 1080}}))
        << told(places_of(monitors.list()));
}

}  // namespace
}  // namespace real_display
