// The screen's dots per inch: the display's rounded to the platform's steps, a scale chosen in
// the environment or in win.ini in their place (the environment first, a bad value told and
// left aside), and the system metrics and dialog base units that grow with them.
#include "system/screen_dpi.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "test_support/case_name.h"
#include "test_support/headless_platform.h"
#include "win16/gdi.h"
#include "win16/user.h"

namespace {

struct StepCase {
    const char* name;
    double dpi;
    int step;
};

// GoogleTest finds this overload by the argument's type and prints the case's name in place of the
// raw bytes of the struct.
void PrintTo(const StepCase& c, std::ostream* out)
{
    *out << c.name;
}

class NearestDpiStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(NearestDpiStep, IsTheClosestOfTheFive)
{
    EXPECT_EQ(user::nearest_dpi_step(GetParam().dpi), GetParam().step);
}

// The steps are 96, 120, 144, 192 and 288. 108 lies 12 from both 96 and 120 and goes down; 109 is
// 13 from 96 but 11 from 120. 241 is 49 from 192 and 47 from 288, so it goes up. Values beyond
// either end take the end step.
INSTANTIATE_TEST_SUITE_P(Dpis, NearestDpiStep,
                         ::testing::Values(StepCase{"Standard", 96, 96},
                                           StepCase{"BelowTheSmallest", 72, 96},
                                           StepCase{"HalfwayTakesTheSmaller", 108, 96},
                                           StepCase{"JustPastHalfway", 109, 120},
                                           StepCase{"ALaptopPanel", 157, 144},
                                           StepCase{"BetweenTheLargest", 241, 288},
                                           StepCase{"AboveTheLargest", 400, 288}),
                         test_support::case_name);

struct ScaleCase {
    const char* name;
    const char* text;
    double scale;  // 0: not a scale
};

void PrintTo(const ScaleCase& c, std::ostream* out)
{
    *out << c.name;
}

class ParseScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ParseScale, TakesOnlyAPlainNumberOfAScreensRange)
{
    std::optional<double> scale = user::parse_scale(GetParam().text);
    // A refused text comes back without a value, which value_or turns into the table's 0. Exact
    // comparison works because 1.25 has an exact binary form.
    EXPECT_EQ(scale.value_or(0), GetParam().scale);
}

// A number must fill the whole text, so "2x" and "1,5" fail instead of being read as 2 and 1.
// "nan" needs its own row because the C library's number parsing accepts that word.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseScale,
    ::testing::Values(ScaleCase{"One", "1", 1}, ScaleCase{"AQuarter", "1.25", 1.25},
                      ScaleCase{"Three", "3", 3}, ScaleCase{"Empty", "", 0},
                      ScaleCase{"AWord", "double", 0}, ScaleCase{"ATrailingLetter", "2x", 0},
                      ScaleCase{"AComma", "1,5", 0}, ScaleCase{"Zero", "0", 0},
                      ScaleCase{"Negative", "-2", 0}, ScaleCase{"NotANumber", "nan", 0},
                      ScaleCase{"FarTooLarge", "10", 0}),
    test_support::case_name);

struct ChoiceCase {
    const char* name;
    int display_dpi;
    const char* environment;  // VORNELIX_SCALE, null when unset
    const char* win_ini;      // the [Vornelix] section, empty for none
    // The whole text of the file, with its section line, unlike win_ini.
    const char* system_ini;
    int dpi;
    int warnings;  // lines on standard error
};

void PrintTo(const ChoiceCase& c, std::ostream* out)
{
    *out << c.name;
}

class ScreenDpiChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ScreenDpiChoice, IsReportedAsLogPixels)
{
    const ChoiceCase& choice = GetParam();
    // Set before the platform is built, since the scale is chosen during its start. A null leaves
    // the variable unset, while "" sets it to an empty text; the table tests both.
    if (choice.environment) setenv("VORNELIX_SCALE", choice.environment, 1);
    test_support::PlatformSetup setup;
    setup.dpi = choice.display_dpi;
    setup.system_ini = choice.system_ini;
    if (choice.win_ini[0] != '\0') setup.win_ini = std::string("[Vornelix]\n") + choice.win_ini;
    ::testing::internal::CaptureStderr();
    test_support::HeadlessPlatform platform(setup);
    const std::string told = ::testing::internal::GetCapturedStderr();
    // The environment belongs to the whole process, so it is reset before any check and the next
    // case starts without it.
    unsetenv("VORNELIX_SCALE");

    HDC screen = GetDC(0);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSX), choice.dpi);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), choice.dpi);
    ReleaseDC(0, screen);
    int lines = 0;
    // Each warning is taken to be one line, so the line ends are counted.
    for (char c : told) lines += c == '\n' ? 1 : 0;
    EXPECT_EQ(lines, choice.warnings) << told;
}

// A scale replaces the display's value and counts from 96: 1.5 gives 144 and 1.25 gives 120, while
// 1 on a display of 192 gives 96. A bad value costs one warning and passes the choice to the next
// source; an empty one passes it on silently. In the last row the vga driver holds 96 even against
// a scale of 2 in the environment.
INSTANTIATE_TEST_SUITE_P(
    Sources, ScreenDpiChoice,
    ::testing::Values(
        ChoiceCase{"AnOrdinaryDisplay", 96, nullptr, "", "", 96, 0},
        ChoiceCase{"TheDisplaysOwnRounded", 157, nullptr, "", "", 144, 0},
        ChoiceCase{"ATwiceAsDenseDisplay", 192, nullptr, "", "", 192, 0},
        ChoiceCase{"WinIniOverTheDisplay", 96, nullptr, "Scale=1.5", "", 144, 0},
        ChoiceCase{"WinIniSmallerThanTheDisplay", 192, nullptr, "Scale=1", "", 96, 0},
        ChoiceCase{"TheEnvironmentOverWinIni", 96, "2", "Scale=1.5", "", 192, 0},
        ChoiceCase{"ABadEnvironmentIsToldAndWinIniServes", 96, "big", "Scale=1.25", "", 120, 1},
        ChoiceCase{"ABadWinIniIsToldAndTheDisplayServes", 192, nullptr, "Scale=x", "", 192, 1},
        ChoiceCase{"AnEmptyEnvironmentIsNoChoice", 96, "", "Scale=3", "", 288, 0},
        ChoiceCase{"VgaIsShownEnlargedWhole", 192, "2", "", "[boot]\ndisplay.drv=vga.drv", 96, 0}),
    test_support::case_name);

// What grows at each step: lengths by dpi / 96, icons and cursors by a whole factor, the dialog
// base units of the system font with the lengths.
struct GrowthCase {
    const char* name;
    int dpi;
    int16_t caption, border, dialog_frame, scroll_bar, menu, icon, cursor;
    int16_t base_x, base_y;
};

void PrintTo(const GrowthCase& c, std::ostream* out)
{
    *out << c.name;
}

class ScreenGrowth : public ::testing::TestWithParam<GrowthCase> {};

TEST_P(ScreenGrowth, MetricsAndBaseUnitsFollowTheDpi)
{
    const GrowthCase& growth = GetParam();
    test_support::PlatformSetup setup;
    setup.dpi = growth.dpi;
    test_support::HeadlessPlatform platform(setup);
    EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), growth.caption);
    EXPECT_EQ(GetSystemMetrics(SM_CXBORDER), growth.border);
    EXPECT_EQ(GetSystemMetrics(SM_CYDLGFRAME), growth.dialog_frame);
    EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), growth.scroll_bar);
    EXPECT_EQ(GetSystemMetrics(SM_CYMENU), growth.menu);
    EXPECT_EQ(GetSystemMetrics(SM_CXICON), growth.icon);
    EXPECT_EQ(GetSystemMetrics(SM_CYCURSOR), growth.cursor);
    EXPECT_EQ(GetSystemMetrics(SM_PENWINDOWS), 0);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 640) << "the screen keeps its pixels";
    // The height left under a caption: 460 at 96 dpi, 420 at 288.
    EXPECT_EQ(GetSystemMetrics(SM_CYFULLSCREEN), 480 - growth.caption);
    const DWORD units = GetDialogBaseUnits();
    // The low word holds the horizontal unit, the high word the vertical one.
    EXPECT_EQ(LOWORD(units), growth.base_x);
    EXPECT_EQ(HIWORD(units), growth.base_y);
}

// Lengths round to the nearest pixel with halves going up: at 120 the menu's 18 becomes 22.5 and
// so 23, while the scroll bar's 17 becomes 21.25 and so 21. Icons and cursors round the factor
// itself: 1.25 stays at 1 and keeps 32, 1.5 becomes 2 and gives 64.
INSTANTIATE_TEST_SUITE_P(
    Steps, ScreenGrowth,
    ::testing::Values(GrowthCase{"At96", 96, 20, 1, 4, 17, 18, 32, 32, 9, 16},
                      GrowthCase{"At120", 120, 25, 1, 5, 21, 23, 32, 32, 11, 20},
                      GrowthCase{"At144", 144, 30, 2, 6, 26, 27, 64, 64, 14, 24},
                      GrowthCase{"At192", 192, 40, 2, 8, 34, 36, 64, 64, 18, 32},
                      GrowthCase{"At288", 288, 60, 3, 12, 51, 54, 96, 96, 27, 48}),
    test_support::case_name);

// The wait cursor (32 x 32, its hot spot at 16, 15) is shown enlarged by the art's whole
// factor, every pixel a square of that side.
struct CursorCase {
    const char* name;
    int dpi;
    int factor;
};

void PrintTo(const CursorCase& c, std::ostream* out)
{
    *out << c.name;
}

class CursorGrowth : public ::testing::TestWithParam<CursorCase> {};

TEST_P(CursorGrowth, TheCursorIsEnlargedByAWholeFactor)
{
    const int factor = GetParam().factor;
    test_support::PlatformSetup setup;
    setup.dpi = GetParam().dpi;
    test_support::HeadlessPlatform platform(setup);
    SetCursor(LoadCursor(0, IDC_WAIT));
    const headless::ShownCursor& shown = platform.backend().shown_cursor();
    // The sizes are asserted, not just expected, because the loops below index the pixels by them.
    ASSERT_EQ(shown.width, 32 * factor);
    ASSERT_EQ(shown.height, 32 * factor);
    EXPECT_EQ(shown.hot_x, 16 * factor);
    EXPECT_EQ(shown.hot_y, 15 * factor);
    int opaque = 0;
    for (int y = 0; y < shown.height; ++y) {
        for (int x = 0; x < shown.width; ++x) {
            const uint32_t pixel = shown.pixels[size_t(y) * shown.width + x];
            // The top left pixel of the square that holds this one: with factor 3, x = 7 gives 6
            // and y = 5 gives 3. Every pixel must equal its corner, so smoothing between
            // neighbours would fail.
            const int corner_x = x - x % factor, corner_y = y - y % factor;
            ASSERT_EQ(pixel, shown.pixels[size_t(corner_y) * shown.width + corner_x])
                << "at " << x << ", " << y;
            // The top byte is the alpha. An entirely transparent picture would pass the comparison
            // of squares, so the count must end above zero.
            opaque += (pixel >> 24) != 0 ? 1 : 0;
        }
    }
    EXPECT_GT(opaque, 0);
}

// The factors match those of the icons above: 120 dpi still shows the art at its own size, and 144
// already doubles it.
INSTANTIATE_TEST_SUITE_P(Steps, CursorGrowth,
                         ::testing::Values(CursorCase{"At96", 96, 1}, CursorCase{"At120", 120, 1},
                                           CursorCase{"At144", 144, 2}, CursorCase{"At192", 192, 2},
                                           CursorCase{"At288", 288, 3}),
                         test_support::case_name);

}  // namespace
