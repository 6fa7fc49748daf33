// Each display driver's capabilities.
#include "gdi_fixture.h"
#include "test_support/case_name.h"

namespace {

// Starts a Screen for each driver and compares what GetDeviceCaps reports through its device
// context with a table of expected values. A second table varies the dpi passed to Screen and
// follows it into the logical pixels, the millimetre width and the text metrics. The last test
// asks about a null device context while the GDI is running.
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
    // Every row asks for 1024 x 768, yet the Vga row expects 640 x 480: that driver keeps its own
    // size whatever is requested.
    gdi_test::Screen screen(c.driver, 1024, 768);
    EXPECT_EQ(GetDeviceCaps(screen.dc, HORZRES), c.horzres);
    EXPECT_EQ(GetDeviceCaps(screen.dc, VERTRES), c.vertres);
    EXPECT_EQ(GetDeviceCaps(screen.dc, NUMCOLORS), c.numcolors);
    EXPECT_EQ(GetDeviceCaps(screen.dc, BITSPIXEL), c.bitspixel);
    EXPECT_EQ(GetDeviceCaps(screen.dc, PLANES), c.planes);
    EXPECT_EQ(GetDeviceCaps(screen.dc, SIZEPALETTE), c.sizepalette);
    // RASTERCAPS is a set of bits, so the masked value is reduced to a bool before it is compared.
    EXPECT_EQ((GetDeviceCaps(screen.dc, RASTERCAPS) & RC_PALETTE) != 0, c.palette);
    EXPECT_NE(GetDeviceCaps(screen.dc, RASTERCAPS) & RC_DIBTODEV, 0);
    // A screen device context is created apart from the window's and must report the same width.
    // It is released by the same call as a window's.
    HDC info = gdi::create_screen_dc();
    EXPECT_EQ(GetDeviceCaps(info, HORZRES), c.horzres);
    gdi::destroy_window_dc(info);
    EXPECT_EQ(gdi::screen_width(), c.horzres);
    EXPECT_EQ(gdi::screen_height(), c.vertres);
}

// For Vga, 1 bit on each of 4 planes gives 2^4 = 16 colours. Palette256 reports 20 colours
// although its palette has 256 entries.
INSTANTIATE_TEST_SUITE_P(Drivers, DeviceCaps,
                         ::testing::Values(CapsCase{"TrueColor", gdi::DriverKind::TrueColor, 1024,
                                                    768, 32767, 32, 1, 0, false},
                                           CapsCase{"Palette256", gdi::DriverKind::Palette256, 1024,
                                                    768, 20, 8, 1, 256, true},
                                           CapsCase{"Vga", gdi::DriverKind::Vga16, 640, 480, 16, 1,
                                                    4, 0, false}),
                         test_support::case_name);

struct DpiCase {
    const char* name;
    gdi::DriverKind driver;
    int dpi;
    int16_t logpixels;
};

void PrintTo(const DpiCase& c, std::ostream* out)
{
    *out << c.name;
}

class DeviceCapsDpi : public ::testing::TestWithParam<DpiCase> {};

TEST_P(DeviceCapsDpi, LogPixelsAndTheScreensMillimetresFollowIt)
{
    const DpiCase& c = GetParam();
    gdi_test::Screen screen(c.driver, 1920, 1080, c.dpi);
    EXPECT_EQ(GetDeviceCaps(screen.dc, LOGPIXELSX), c.logpixels);
    EXPECT_EQ(GetDeviceCaps(screen.dc, LOGPIXELSY), c.logpixels);
    // An inch is 25.4 mm, written as 254 / 10 to stay in integers: 1920 pixels at 192 dpi give
    // 487680 / 1920 = 254 mm.
    EXPECT_EQ(GetDeviceCaps(screen.dc, HORZSIZE), gdi::screen_width() * 254 / (c.logpixels * 10));
    TEXTMETRIC tm{};
    GetTextMetrics(screen.dc, &tm);
    EXPECT_EQ(tm.tmDigitizedAspectY, c.logpixels);
}

INSTANTIATE_TEST_SUITE_P(
    Drivers, DeviceCapsDpi,
    ::testing::Values(DpiCase{"TrueColorAt192", gdi::DriverKind::TrueColor, 192, 192},
                      DpiCase{"Palette256At144", gdi::DriverKind::Palette256, 144, 144},
                      // Its 640 x 480 is shown enlarged to the display as a whole.
                      DpiCase{"VgaStaysAt96", gdi::DriverKind::Vga16, 192, 96}),
    test_support::case_name);

TEST(DeviceCapsOfNothing, IsZero)
{
    // The GDI is started so that the zero comes from the null handle, not from a GDI that is not
    // running.
    gdi_test::Screen screen(gdi::DriverKind::TrueColor);
    EXPECT_EQ(GetDeviceCaps(0, HORZRES), 0);
}

}  // namespace
