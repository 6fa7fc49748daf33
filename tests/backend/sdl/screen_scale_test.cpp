// Where an emulated screen stands on the display: scaled with square pixels, centred, and every
// screen pixel found again from the display point that shows it.
#include "present/screen_scale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>

#include "test_support/case_name.h"

namespace {

// Checks ScreenScale in both directions: to_display must put the whole screen on the expected
// rectangle, and each screen pixel sent through pixel_to_display must come back through to_screen.
// The cases all show the screen at its own size or larger, so no two pixels need to share a
// display point. A separate test covers points in the margins.
struct ScaleCase {
    const char* name;
    backend::Rect display;
    backend::Size screen;
    backend::Rect shown;  // where the whole screen lands on the desktop
};

void PrintTo(const ScaleCase& c, std::ostream* out)
{
    *out << c.name;
}

class ScreenScaleCases : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ScreenScaleCases, ScreenIsCentredWithSquarePixelsAndPointsComeBack)
{
    const ScaleCase& scale_case = GetParam();
    sdl_backend::ScreenScale scale(scale_case.display, scale_case.screen);
    backend::Rect shown =
        scale.to_display({0, 0, scale_case.screen.width, scale_case.screen.height});
    EXPECT_EQ(shown.x, scale_case.shown.x);
    EXPECT_EQ(shown.y, scale_case.shown.y);
    EXPECT_EQ(shown.width, scale_case.shown.width);
    EXPECT_EQ(shown.height, scale_case.shown.height);

    for (int y = 0; y < scale_case.screen.height; ++y) {
        for (int x = 0; x < scale_case.screen.width; ++x) {
            int display_x = 0;
            int display_y = 0;
            scale.pixel_to_display(x, y, display_x, display_y);
            // Starting at -1, an output left unwritten cannot pass for column or row 0.
            int back_x = -1;
            int back_y = -1;
            scale.to_screen(display_x, display_y, back_x, back_y);
            // ASSERT ends the case at the first wrong pixel; a wrong scale could otherwise report
            // hundreds of thousands.
            ASSERT_EQ(back_x, x) << "at " << x << "," << y;
            ASSERT_EQ(back_y, y) << "at " << x << "," << y;
        }
    }
}

// The smaller ratio decides: on 1280 x 800 it is 800 / 480, so the width is 1066.67, cut to 1066,
// and the left margin is (1280 - 1066) / 2 = 107.
INSTANTIATE_TEST_SUITE_P(
    Displays, ScreenScaleCases,
    ::testing::Values(
        ScaleCase{"SameSize", {0, 0, 1024, 768}, {1024, 768}, {0, 0, 1024, 768}},
        ScaleCase{"VgaOnFullHd", {0, 0, 1920, 1080}, {640, 480}, {240, 0, 1440, 1080}},
        ScaleCase{"VgaOnWide", {0, 0, 1280, 800}, {640, 480}, {107, 0, 1066, 800}},
        ScaleCase{"VgaOnLaptop", {0, 0, 1366, 768}, {640, 480}, {171, 0, 1024, 768}},
        ScaleCase{"VgaOnTall", {0, 0, 1080, 1920}, {640, 480}, {0, 555, 1080, 810}},
        ScaleCase{"VgaOnSecondPlace", {1920, 0, 1280, 1024}, {640, 480}, {1920, 32, 1280, 960}}),
    test_support::case_name);

// The screen covers columns 107 to 1172 here, so 10 lies left of it and 1275 right of it. Points
// in the margins must not be clamped to the edge.
TEST(ScreenScale, PointsBesideTheScreenStayOutsideIt)
{
    sdl_backend::ScreenScale scale({0, 0, 1280, 800}, {640, 480});
    int x = 0;
    int y = 0;
    scale.to_screen(10, 10, x, y);
    EXPECT_LT(x, 0);
    scale.to_screen(1275, 10, x, y);
    EXPECT_GE(x, 640);
}

}  // namespace
