// Where the screen stands on a monitor beside the primary one (the largest whole multiple that
// fits, else shrunk to fit, centred), the pointer found again there, and the parts of the X
// screen that no monitor covers.
#include "present/monitor_layout.h"

#include <gtest/gtest.h>

#include <vector>

#include "backend_rect.h"
#include "test_support/case_name.h"

namespace {

using backend::Rect;

// Three tables of cases check the monitor geometry: how a screen is fitted to one monitor, which
// rectangles of an area stay uncovered, and which screen point a desktop point stands for. The
// first goes through the ScreenScale that scale_on_other_monitor returns, the last through a
// MonitorLayout of three monitors. Rectangles are compared whole with the operator of
// backend_rect.h, so a rounding difference of one pixel fails a case.
struct FitCase {
    const char* name;
    Rect monitor;
    backend::Size screen;
    Rect shown;
};

class OtherMonitorFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(OtherMonitorFit, IsCentredAndTakesThePointerBack)
{
    const FitCase& fit = GetParam();
    const sdl_backend::ScreenScale scale =
        sdl_backend::scale_on_other_monitor(fit.monitor, fit.screen);
    EXPECT_EQ(scale.to_display({0, 0, fit.screen.width, fit.screen.height}), fit.shown);
    // The middle of the last screen pixel on the monitor is that pixel again.
    int x = 0;
    int y = 0;
    int screen_x = 0;
    int screen_y = 0;
    // Just one pixel is taken there and back, since a shrunk screen cannot return them all: 1920
    // screen columns on 1280 monitor columns have to share. The last one lies farthest from the
    // origin, where an error of scale shows most.
    scale.pixel_to_display(fit.screen.width - 1, fit.screen.height - 1, x, y);
    scale.to_screen(x, y, screen_x, screen_y);
    EXPECT_EQ(screen_x, fit.screen.width - 1);
    EXPECT_EQ(screen_y, fit.screen.height - 1);
}

// For 1920 x 1080 on 2560 x 1440 the multiple is 1, and the margins are 640 / 2 = 320 and 360 / 2
// = 180, hence 2240,180. Shrunk to a height of 600, the width is 1920 * 600 / 1080 = 1066.67, cut
// to 1066, and the left margin is (1080 - 1066) / 2 = 7.
INSTANTIATE_TEST_SUITE_P(
    Monitors, OtherMonitorFit,
    ::testing::Values(
        FitCase{"AsLargeAsTheScreen", {1920, 0, 1920, 1080}, {1920, 1080}, {1920, 0, 1920, 1080}},
        FitCase{"LargerButNotTwice", {1920, 0, 2560, 1440}, {1920, 1080}, {2240, 180, 1920, 1080}},
        FitCase{"TwiceAndABitWide", {0, 1080, 4000, 2200}, {1920, 1080}, {80, 1100, 3840, 2160}},
        FitCase{"TheVgaScreenTwice", {1600, 0, 1400, 1050}, {640, 480}, {1660, 45, 1280, 960}},
        FitCase{"SmallerShrunkToItsWidth", {0, 0, 1280, 1024}, {1920, 1080}, {0, 152, 1280, 720}},
        FitCase{
            "SmallerShrunkToItsHeight", {100, 0, 1080, 600}, {1920, 1080}, {107, 0, 1066, 600}}),
    test_support::case_name);

struct OutsideCase {
    const char* name;
    Rect area;
    std::vector<Rect> monitors;
    std::vector<Rect> outside;
};

class OutsideMonitors : public ::testing::TestWithParam<OutsideCase> {};

// The lists are compared in order too: the expected pieces run from top to bottom, and from left
// to right within a band.
TEST_P(OutsideMonitors, AreWhatNoMonitorCovers)
{
    const OutsideCase& c = GetParam();
    EXPECT_EQ(sdl_backend::outside_monitors(c.area, c.monitors), c.outside);
}

// With the monitor in the middle, the bands above and below keep the full width of 300, and the
// band beside it splits in two. Overlapping monitors count once, and the part of a monitor beyond
// the area is ignored: from -50, a width of 100 covers columns 0 to 49.
INSTANTIATE_TEST_SUITE_P(
    Screens, OutsideMonitors,
    ::testing::Values(
        OutsideCase{
            "TiledWhole", {0, 0, 3000, 1200}, {{0, 0, 1920, 1200}, {1920, 0, 1080, 1200}}, {}},
        OutsideCase{"BelowTheShorterOne",
                    {0, 0, 3200, 1080},
                    {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}},
                    {{1920, 1024, 1280, 56}}},
        OutsideCase{
            "AroundAMonitorInTheMiddle",
            {0, 0, 300, 300},
            {{100, 100, 100, 100}},
            {{0, 0, 300, 100}, {0, 100, 100, 100}, {200, 100, 100, 100}, {0, 200, 300, 100}}},
        OutsideCase{"OverlappingMonitors",
                    {0, 0, 300, 200},
                    {{0, 0, 200, 200}, {100, 0, 200, 100}},
                    {{200, 100, 100, 100}}},
        OutsideCase{
            "MonitorsBeyondTheArea", {0, 0, 100, 100}, {{-50, -50, 100, 300}}, {{50, 0, 50, 100}}},
        OutsideCase{"NoMonitor", {0, 0, 640, 480}, {}, {{0, 0, 640, 480}}}),
    test_support::case_name);

struct PointerCase {
    const char* name;
    int desktop_x;
    int desktop_y;
    int x;
    int y;
};

class PointerOnMonitors : public ::testing::TestWithParam<PointerCase> {};

// A 640 x 400 screen on the primary monitor (1280 x 800, twice), beside it one of 400 x 300
// (shrunk to 5/8) and one of 1280 x 800 (twice, centred on a taller monitor).
TEST_P(PointerOnMonitors, PointsAtWhatTheMonitorUnderItShows)
{
    const PointerCase& c = GetParam();
    const sdl_backend::MonitorLayout layout(
        {{0, 0, 1280, 800}, {1280, 0, 400, 300}, {1680, 0, 1280, 1000}}, {640, 400});
    int x = 0;
    int y = 0;
    layout.to_screen(c.desktop_x, c.desktop_y, x, y);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
}

// On the smaller monitor the screen is 400 x 250 with 25 rows free above it, so row 150 gives (150
// - 25) * 8 / 5 = 200. On the larger one it starts at row 100, so row 20 gives (20 - 100) / 2 =
// -40, outside the screen and not clamped. A point on no monitor is reckoned by the primary's
// scale: 1300 / 2 = 650 and 500 / 2 = 250.
INSTANTIATE_TEST_SUITE_P(
    Points, PointerOnMonitors,
    ::testing::Values(PointerCase{"OnThePrimary", 641, 401, 320, 200},
                      PointerCase{"OnTheSmaller", 1280 + 200, 150, 320, 200},
                      PointerCase{"OnTheLarger", 1680 + 640, 100 + 400, 320, 200},
                      PointerCase{"BesideTheScreenOnTheLarger", 1680 + 640, 20, 320, -40},
                      PointerCase{"BelowTheSmallerOnNoMonitor", 1300, 500, 650, 250}),
    test_support::case_name);

}  // namespace
