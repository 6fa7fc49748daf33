// The monitors made of the X server's answers: RandR's monitors with the primary first, else
// Xinerama's heads, else the whole screen; each cut to the screen, none outside it or repeated.
#include "x11/monitors.h"

#include <gtest/gtest.h>

#include <vector>

#include "backend_rect.h"
#include "test_support/case_name.h"

namespace {

using backend::Rect;
using sdl_backend::x11::MonitorAnswers;
using sdl_backend::x11::RandrMonitor;

// Feeds made-up server answers to monitors_of and compares the list it returns, order included, so
// no X server is needed. The three named monitors stand side by side and fill the screen's width,
// 1920 + 800 + 280 = 3000, with different heights. They therefore pass uncut, and the cases about
// cutting and dropping bring rectangles of their own.
constexpr backend::Size SCREEN{3000, 1200};
constexpr Rect LEFT{0, 0, 1920, 1080};
constexpr Rect MIDDLE{1920, 0, 800, 600};
constexpr Rect RIGHT{2720, 0, 280, 1200};

struct MonitorsCase {
    const char* name;
    // In order: the screen's size, RandR's monitors each with its primary flag, then Xinerama's
    // heads.
    MonitorAnswers answers;
    std::vector<Rect> monitors;
};

class MonitorsOf : public ::testing::TestWithParam<MonitorsCase> {};

TEST_P(MonitorsOf, AreTheFirstSourceThatNamesAMonitorInsideTheScreen)
{
    const MonitorsCase& c = GetParam();
    EXPECT_EQ(sdl_backend::x11::monitors_of(c.answers), c.monitors);
}

// A source counts as empty once its unusable monitors are dropped, and the next one is then asked.
// Edges are exclusive: a monitor starting at x 3000 is outside even when it is the primary.
// Cutting 1100 x 650 at -100,-50 leaves 1000 x 600 at 0,0. Without any answers there is still one
// monitor, of no size.
INSTANTIATE_TEST_SUITE_P(
    Answers, MonitorsOf,
    ::testing::Values(
        MonitorsCase{"RandrInTheServersOrderWithoutAPrimary",
                     {SCREEN, {{LEFT, false}, {MIDDLE, false}, {RIGHT, false}}, {}},
                     {LEFT, MIDDLE, RIGHT}},
        MonitorsCase{"RandrsPrimaryFirstTheOthersInOrder",
                     {SCREEN, {{LEFT, false}, {MIDDLE, false}, {RIGHT, true}}, {}},
                     {RIGHT, LEFT, MIDDLE}},
        MonitorsCase{"RandrOverXinerama", {SCREEN, {{MIDDLE, false}}, {LEFT, RIGHT}}, {MIDDLE}},
        MonitorsCase{"XineramaWithoutRandr", {SCREEN, {}, {RIGHT, LEFT}}, {RIGHT, LEFT}},
        MonitorsCase{"XineramaClonesOnce", {SCREEN, {}, {LEFT, LEFT, MIDDLE}}, {LEFT, MIDDLE}},
        MonitorsCase{"TheWholeScreenWithoutEither", {SCREEN, {}, {}}, {{0, 0, 3000, 1200}}},
        // A monitor may be declared (xrandr --setmonitor) beyond the screen's edges.
        MonitorsCase{
            "CutToTheScreen",
            {SCREEN, {{{-100, -50, 1100, 650}, false}, {{2500, 600, 900, 900}, false}}, {}},
            {{0, 0, 1000, 600}, {2500, 600, 500, 600}}},
        MonitorsCase{
            "NoneOutsideTheScreenOrOfNoSize",
            {SCREEN, {{{3000, 0, 800, 600}, true}, {{0, 0, 0, 600}, false}, {LEFT, false}}, {}},
            {LEFT}},
        MonitorsCase{"XineramaWhenNoRandrMonitorIsInsideTheScreen",
                     {SCREEN, {{{0, 1200, 800, 600}, false}}, {MIDDLE}},
                     {MIDDLE}},
        MonitorsCase{"TheWholeScreenWhenNothingIsInsideIt",
                     {SCREEN, {{{4000, 0, 800, 600}, false}}, {{-900, 0, 800, 600}}},
                     {{0, 0, 3000, 1200}}},
        MonitorsCase{"OneOfNoSizeWithoutAScreen", {}, {{0, 0, 0, 0}}}),
    test_support::case_name);

}  // namespace
