// Each display driver's capabilities.
#include "gdi_fixture.h"
#include "test_support/case_name.h"

namespace {

struct CapsCase {
    const char* name;
    gdi::DriverKind driver;
    int16_t horzres, vertres, numcolors, bitspixel, planes, sizepalette;
    bool palette;
};

void PrintTo(const CapsCase& c, std::ostream* out)
{
    *out << c.name;
}

class DeviceCaps : public ::testing::TestWithParam<CapsCase> {};

TEST_P(DeviceCaps, AreThoseOfTheDriver)
{
    const CapsCase& c = GetParam();
    gdi_test::Screen screen(c.driver, 1024, 768);
    EXPECT_EQ(GetDeviceCaps(screen.dc, HORZRES), c.horzres);
    EXPECT_EQ(GetDeviceCaps(screen.dc, VERTRES), c.vertres);
    EXPECT_EQ(GetDeviceCaps(screen.dc, NUMCOLORS), c.numcolors);
    EXPECT_EQ(GetDeviceCaps(screen.dc, BITSPIXEL), c.bitspixel);
    EXPECT_EQ(GetDeviceCaps(screen.dc, PLANES), c.planes);
    EXPECT_EQ(GetDeviceCaps(screen.dc, SIZEPALETTE), c.sizepalette);
    EXPECT_EQ((GetDeviceCaps(screen.dc, RASTERCAPS) & RC_PALETTE) != 0, c.palette);
    EXPECT_NE(GetDeviceCaps(screen.dc, RASTERCAPS) & RC_DIBTODEV, 0);
    HDC info = gdi::create_screen_dc();
    EXPECT_EQ(GetDeviceCaps(info, HORZRES), c.horzres);
    gdi::destroy_window_dc(info);
    EXPECT_EQ(gdi::screen_width(), c.horzres);
    EXPECT_EQ(gdi::screen_height(), c.vertres);
}

INSTANTIATE_TEST_SUITE_P(Drivers, DeviceCaps,
                         ::testing::Values(CapsCase{"TrueColor", gdi::DriverKind::TrueColor, 1024,
                                                    768, 32767, 32, 1, 0, false},
                                           CapsCase{"Palette256", gdi::DriverKind::Palette256, 1024,
                                                    768, 20, 8, 1, 256, true},
                                           CapsCase{"Vga", gdi::DriverKind::Vga16, 640, 480, 16, 1,
                                                    4, 0, false}),
                         test_support::case_name);

TEST(DeviceCapsOfNothing, IsZero)
{
    gdi_test::Screen screen(gdi::DriverKind::TrueColor);
    EXPECT_EQ(GetDeviceCaps(0, HORZRES), 0);
}

}  // namespace
