// What the X desktop tells of the display's dots per inch: Xft.dpi when it is a number of a
// display, else the screen's pixels over its millimetres, else 96.
#include "x11/display_dpi.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "test_support/case_name.h"

namespace {

struct DpiCase {
    const char* name;
    std::optional<std::string> xft_dpi;
    int width_pixels;
    int width_mm;
    int dpi;
};

void PrintTo(const DpiCase& c, std::ostream* out)
{
    *out << c.name;
}

class DisplayDpiCases : public ::testing::TestWithParam<DpiCase> {};

TEST_P(DisplayDpiCases, ComeFromTheFirstSourceThatTellsOne)
{
    const DpiCase& c = GetParam();
    EXPECT_EQ(sdl_backend::display_dpi_of(c.xft_dpi, c.width_pixels, c.width_mm), c.dpi);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, DisplayDpiCases,
    ::testing::Values(DpiCase{"XftDpi", "192", 1920, 508, 192},
                      DpiCase{"XftDpiWithAFraction", "143.9", 1920, 508, 144},
                      DpiCase{"XftDpiWithSpacesAfter", "120 ", 1920, 508, 120},
                      // 3840 pixels over 508 mm (a 24-inch panel) are 192 dpi.
                      DpiCase{"MillimetresWithoutXftDpi", std::nullopt, 3840, 508, 192},
                      DpiCase{"MillimetresWhenXftDpiIsNoNumber", "high", 3840, 508, 192},
                      DpiCase{"MillimetresWhenXftDpiIsZero", "0", 3840, 508, 192},
                      DpiCase{"NoMillimetres", std::nullopt, 1920, 0, 96},
                      // A server that reports a screen of a few millimetres tells nothing.
                      DpiCase{"AbsurdMillimetres", std::nullopt, 1920, 2, 96}),
    test_support::case_name);

}  // namespace
