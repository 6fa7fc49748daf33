// Mapping modes: DPtoLP and LPtoDP in each mode, and drawing through a scaled mapping.
#include "gdi_fixture.h"
#include "test_support/case_name.h"

namespace {

struct ModeCase {
    int16_t mode;
    POINT device;
    POINT logical;
    const char* name;
};

void PrintTo(const ModeCase& c, std::ostream* out)
{
    *out << c.name;
}

class MappingModes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(MappingModes, ConvertBothWays)
{
    const ModeCase& c = GetParam();
    gdi_test::Screen screen(gdi::DriverKind::TrueColor);
    EXPECT_EQ(SetMapMode(screen.dc, c.mode), MM_TEXT);
    EXPECT_EQ(GetMapMode(screen.dc), c.mode);
    POINT p = c.device;
    ASSERT_TRUE(DPtoLP(screen.dc, &p, 1));
    EXPECT_EQ(p.x, c.logical.x);
    EXPECT_EQ(p.y, c.logical.y);
    ASSERT_TRUE(LPtoDP(screen.dc, &p, 1));
    EXPECT_EQ(p.x, c.device.x);
    EXPECT_EQ(p.y, c.device.y);
}

// At 96 pixels to the inch; y grows upward in every mode but MM_TEXT.
INSTANTIATE_TEST_SUITE_P(
    Modes, MappingModes,
    ::testing::Values(ModeCase{MM_TEXT, {164, 72}, {164, 72}, "Text"},
                      ModeCase{MM_LOMETRIC, {96, 48}, {254, -127}, "LoMetric"},
                      ModeCase{MM_HIMETRIC, {96, 48}, {2540, -1270}, "HiMetric"},
                      ModeCase{MM_LOENGLISH, {96, 48}, {100, -50}, "LoEnglish"},
                      ModeCase{MM_HIENGLISH, {96, 48}, {1000, -500}, "HiEnglish"},
                      ModeCase{MM_TWIPS, {96, 48}, {1440, -720}, "Twips"},
                      ModeCase{MM_ISOTROPIC, {96, 48}, {254, -127}, "Isotropic"},
                      ModeCase{MM_ANISOTROPIC, {96, 48}, {96, 48}, "Anisotropic"}),
    test_support::case_name);

// A logical point through the extents and origins set, in that order, after the mode.
struct ScaledCase {
    const char* name;
    int16_t mode;
    POINT windowExt;
    POINT viewportExt;
    POINT windowOrg;
    POINT viewportOrg;
    POINT logical;
    POINT device;
};

void PrintTo(const ScaledCase& c, std::ostream* out)
{
    *out << c.name;
}

class MappingScales : public ::testing::TestWithParam<ScaledCase> {};

TEST_P(MappingScales, FollowTheOriginsAndExtents)
{
    const ScaledCase& c = GetParam();
    gdi_test::Screen screen(gdi::DriverKind::TrueColor);
    SetMapMode(screen.dc, c.mode);
    SetWindowExt(screen.dc, c.windowExt.x, c.windowExt.y);
    SetViewportExt(screen.dc, c.viewportExt.x, c.viewportExt.y);
    SetWindowOrg(screen.dc, c.windowOrg.x, c.windowOrg.y);
    SetViewportOrg(screen.dc, c.viewportOrg.x, c.viewportOrg.y);
    POINT p = c.logical;
    LPtoDP(screen.dc, &p, 1);
    EXPECT_EQ(p.x, c.device.x);
    EXPECT_EQ(p.y, c.device.y);
}

const ScaledCase SCALED_CASES[] = {
    {"Anisotropic", MM_ANISOTROPIC, {100, 100}, {50, 200}, {10, 0}, {5, 5}, {30, 10}, {15, 25}},
    // Isotropic keeps units square: the viewport extent that stretches more is cut back.
    {"Isotropic", MM_ISOTROPIC, {100, 100}, {50, 200}, {0, 0}, {0, 0}, {100, 100}, {50, 50}},
    // The fixed modes ignore extents.
    {"TextIgnoresExtents", MM_TEXT, {7, 7}, {50, 200}, {0, 0}, {0, 0}, {3, 4}, {3, 4}},
};

INSTANTIATE_TEST_SUITE_P(Modes, MappingScales, ::testing::ValuesIn(SCALED_CASES),
                         test_support::case_name);

TEST(Mapping, DrawingFollowsTheMapping)
{
    gdi_test::Screen screen(gdi::DriverKind::TrueColor);
    SetMapMode(screen.dc, MM_LOENGLISH);
    // A tenth of an inch square below the top-left corner: 0.1 in = 9.6 pixels.
    RECT r{0, 0, 10, -10};
    FillRect(screen.dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EXPECT_EQ(screen.pixel(9, 9), 0xFFFFFFu);
    EXPECT_EQ(screen.pixel(10, 10), 0x000000u);
}

}  // namespace
