// The hardware palette is touched only on a 640 x 480 display of 16 colours whose driver can
// change its colours.
#include "slideshow/hardware_palette.h"

#include <gtest/gtest.h>
#include <win16/module.h>

#include <ostream>
#include <string>

#include "slideshow/show_state.h"
#include "test_support/case_name.h"
#include "test_support/headless_platform.h"

namespace {

struct UsableCase {
    const char* name;
    const char* systemIni;
    int16_t extentX, extentY, colors;
    bool usable;
};

void PrintTo(const UsableCase& c, std::ostream* out)
{
    *out << c.name;
}

class HardwarePaletteTest : public ::testing::TestWithParam<UsableCase> {};

TEST_P(HardwarePaletteTest, IsUsableOnlyOnAVgaThatSupportsIt)
{
    test_support::PlatformSetup setup;
    setup.resources = &ModuleResources;
    setup.system_ini = GetParam().systemIni;
    test_support::HeadlessPlatform platform(setup);
    ScreenExtent = POINT{GetParam().extentX, GetParam().extentY};
    ScreenColors = GetParam().colors;
    EXPECT_EQ(HardwarePaletteUsable() != FALSE, GetParam().usable);
}

constexpr const char* VGA = "[boot]\ndisplay.drv=vga.drv\n";
constexpr const char* SVGA = "[boot]\ndisplay.drv=svga256.drv\n";

INSTANTIATE_TEST_SUITE_P(
    Displays, HardwarePaletteTest,
    ::testing::Values(UsableCase{"Vga", VGA, 639, 479, 16, true},
                      // Configuration mode: no saver window, so no extent.
                      UsableCase{"NoSaverWindow", VGA, 0, 0, 0, false},
                      UsableCase{"LargerScreen", VGA, 799, 599, 16, false},
                      UsableCase{"MoreColours", VGA, 639, 479, 256, false},
                      // Without the escape in the driver the query is all that is sent.
                      UsableCase{"PaletteDriver", SVGA, 639, 479, 16, false},
                      UsableCase{"TrueColourDriver", "", 639, 479, 16, false}),
    test_support::case_name);

}  // namespace
