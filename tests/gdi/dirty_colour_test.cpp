// Whether what was drawn since the last present is known to be one colour over the part that
// changed: only then may the backend fill that part instead of copying its pixels, so every
// drawing that leaves a second colour must make it unknown.
#include <functional>
#include <optional>
#include <ostream>

#include "gdi_fixture.h"
#include "test_support/case_name.h"

using gdi_test::Screen;

namespace {

// Draws on a Screen and then asks its framebuffer for dirty_colour(), which holds a colour only
// while one colour is known to fill the changed part. take_dirty() ends one period and starts the
// next, so each test calls it before the drawing it wants to judge. The table pairs a drawing with
// the expected colour, or with nullopt for unknown. The tests after it cover an indexed driver and
// the pixels that a wide pen leaves.
constexpr COLORREF RED = RGB(255, 0, 0);
constexpr COLORREF BLUE = RGB(0, 0, 255);
// WHOLE must match the default size of Screen, 64 x 48. SMALL and APART both lie inside it and do
// not touch: SMALL ends at column 20 and APART begins at column 40.
constexpr RECT WHOLE{0, 0, 64, 48};
constexpr RECT SMALL{10, 10, 20, 20};
constexpr RECT APART{40, 30, 50, 40};

void fill(HDC dc, const RECT& r, COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

// A rectangle drawn as a window is cleared: border and inside with pen and brush of their own.
void rectangle(HDC dc, const RECT& r, COLORREF pen_colour, COLORREF brush_colour, int pen_width)
{
    HPEN pen = CreatePen(PS_SOLID, pen_width, pen_colour);
    HBRUSH brush = CreateSolidBrush(brush_colour);
    HGDIOBJ old_pen = SelectObject(dc, pen);
    HGDIOBJ old_brush = SelectObject(dc, brush);
    Rectangle(dc, r.left, r.top, r.right, r.bottom);
    // The old pen and brush go back first, because a GDI object must not be deleted while it is
    // selected into a device context.
    SelectObject(dc, old_pen);
    SelectObject(dc, old_brush);
    DeleteObject(pen);
    DeleteObject(brush);
}

struct ColourCase {
    const char* name;
    std::function<void(Screen&)> draw;
    // Written 0xRRGGBB, unlike a COLORREF, which has red in its low byte: RED is 0x0000FF as a
    // COLORREF and is expected here as 0xFF0000.
    std::optional<uint32_t> colour;
};

void PrintTo(const ColourCase& c, std::ostream* out)
{
    *out << c.name;
}

class DirtyColour : public ::testing::TestWithParam<ColourCase> {};

TEST_P(DirtyColour, IsKnownOnlyWhenEveryPixelDrawnIsIt)
{
    Screen screen(gdi::DriverKind::TrueColor);
    // The green ground and the text put several colours on the screen before the period that is
    // judged. take_dirty() then closes that earlier period, so they must not affect the answer.
    fill(screen.dc, WHOLE, RGB(0, 255, 0));
    TextOut(screen.dc, 2, 2, "before", 6);
    screen.framebuffer->take_dirty();
    GetParam().draw(screen);
    EXPECT_EQ(screen.framebuffer->dirty_colour(), GetParam().colour);
}

INSTANTIATE_TEST_SUITE_P(
    Drawings, DirtyColour,
    ::testing::Values(
        ColourCase{"NothingDrawn", [](Screen&) {}, std::nullopt},
        ColourCase{"OneFill", [](Screen& s) { fill(s.dc, WHOLE, RED); }, 0xFF0000},
        ColourCase{"AFillInsideOfTheSameColour",
                   [](Screen& s) {
                       fill(s.dc, WHOLE, RED);
                       // The second fill lies inside the first and has its colour, so the answer
                       // stays known.
                       fill(s.dc, SMALL, RED);
                   },
                   0xFF0000},
        ColourCase{"AFillOverAllDrawnBefore",
                   [](Screen& s) {
                       fill(s.dc, SMALL, BLUE);
                       TextOut(s.dc, 12, 12, "x", 1);
                       // This fill covers everything drawn since take_dirty(), so the blue and the
                       // text beneath it no longer count.
                       fill(s.dc, WHOLE, RED);
                   },
                   0xFF0000},
        ColourCase{"AFillBesideWhatWasDrawn",
                   [](Screen& s) {
                       TextOut(s.dc, 12, 12, "x", 1);
                       // The text lies outside this fill and is still visible, so the fill's
                       // colour does not hold for all that changed.
                       fill(s.dc, APART, RED);
                   },
                   std::nullopt},
        ColourCase{"ALargerFillOverAnother",
                   [](Screen& s) {
                       fill(s.dc, SMALL, BLUE);
                       fill(s.dc, WHOLE, RED);
                   },
                   0xFF0000},
        ColourCase{"AFillOfAnotherColourInside",
                   [](Screen& s) {
                       fill(s.dc, WHOLE, RED);
                       fill(s.dc, SMALL, BLUE);
                   },
                   std::nullopt},
        ColourCase{"TwoFillsApart",
                   [](Screen& s) {
                       fill(s.dc, SMALL, RED);
                       // Both fills are red, but a rectangle around the two would also take in the
                       // untouched green between them. Filling it with red would paint over that.
                       fill(s.dc, APART, RED);
                   },
                   std::nullopt},
        ColourCase{"AnInversionAfterAFill",
                   [](Screen& s) {
                       fill(s.dc, WHOLE, RED);
                       // Inverting red gives cyan, so SMALL now differs from the red around it.
                       InvertRect(s.dc, &SMALL);
                   },
                   std::nullopt},
        ColourCase{"TextAfterAFill",
                   [](Screen& s) {
                       fill(s.dc, WHOLE, RED);
                       TextOut(s.dc, 12, 12, "x", 1);
                   },
                   std::nullopt},
        ColourCase{"ARectangleWithBorderAndInsideAlike",
                   [](Screen& s) { rectangle(s.dc, WHOLE, BLUE, BLUE, 1); }, 0x0000FF},
        ColourCase{"ARectangleWithABorderOfItsOwn",
                   [](Screen& s) { rectangle(s.dc, WHOLE, RED, BLUE, 1); }, std::nullopt},
        ColourCase{"AWidePensRoundedCorners",
                   [](Screen& s) { rectangle(s.dc, SMALL, BLUE, BLUE, 5); }, std::nullopt}),
    test_support::case_name);

// The colour a fill shows through the driver's colours, not its device value.
TEST(DirtyColour, IsTheColourTheDisplayShowsOnAnIndexedDriver)
{
    Screen screen(gdi::DriverKind::Palette256);
    // Drops whatever was recorded while the framebuffer was being set up, so that only the fill
    // below counts.
    screen.framebuffer->take_dirty();
    fill(screen.dc, WHOLE, BLUE);
    // Comparing with pixel() ties the answer to the colour shown; the next check pins that colour
    // to pure blue, so the two cannot agree on a wrong value.
    EXPECT_EQ(screen.framebuffer->dirty_colour(), screen.pixel(5, 5));
    EXPECT_EQ(screen.pixel(5, 5), 0x0000FFu);
    screen.framebuffer->take_dirty();
    EXPECT_EQ(screen.framebuffer->dirty_colour(), std::nullopt) << "nothing drawn since";
}

// One fill is the quick way for a plain rectangle of one colour; a wide pen still rounds it.
TEST(DirtyColour, AWidePensRectangleKeepsItsRoundedCorners)
{
    Screen screen(gdi::DriverKind::TrueColor);
    // A black ground makes a corner pixel that the pen skips differ from one that it paints.
    fill(screen.dc, WHOLE, RGB(0, 0, 0));
    rectangle(screen.dc, {10, 10, 30, 30}, BLUE, BLUE, 5);
    // A pen 5 wide is centred on the edge at 10 and reaches 2 pixels outwards, to 8. The outermost
    // corner pixel stays black, while its neighbour at (9, 8) is already blue.
    EXPECT_EQ(screen.pixel(8, 8), 0x000000u) << "the corner is round";
    EXPECT_EQ(screen.pixel(9, 8), 0x0000FFu);
    EXPECT_EQ(screen.pixel(20, 20), 0x0000FFu);
}

}  // namespace
