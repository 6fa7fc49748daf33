// Fonts through their substitutes, metrics, extents, TextOut and DrawText's formatting.
#include <cstring>
#include <ostream>

#include "gdi_fixture.h"
#include "test_support/case_name.h"

using gdi_test::Screen;

namespace {

// Pixels read back as 0xRRGGBB, while RGB() keeps red in the low byte: text set to RGB(255, 0, 0)
// is looked for as 0xFF0000.
constexpr uint32_t BLACK = 0x000000, WHITE = 0xFFFFFF;

// The bounding box of the pixels of one colour in a part of the screen.
gdi::IntRect ink_box(const Screen& screen, const gdi::IntRect& area, uint32_t ink)
{
    // The box starts inside out, so the first matching pixel sets all four sides. If none matches
    // it stays that way: for an area of {0, 0, 200, 40} the result is {200, 40, 0, 0}, whose right
    // is less than its left.
    gdi::IntRect box{area.right, area.bottom, area.left, area.top};
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (screen.pixel(x, y) == ink) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                // Right and bottom are exclusive, so that right minus left is the width: a single
                // pixel at x = 7 gives 7 and 8.
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
    return box;
}

// Text is black unless a test sets its colour, so the tests that look for ink need a white ground
// first.
void paint_white(Screen& screen)
{
    RECT all{0, 0, static_cast<int16_t>(gdi::screen_width()),
             static_cast<int16_t>(gdi::screen_height())};
    FillRect(screen.dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
}

TEST(Fonts, TheSystemFontHasTheCellOfItsTime)
{
    Screen screen(gdi::DriverKind::TrueColor);
    TEXTMETRIC tm{};
    ASSERT_TRUE(GetTextMetrics(screen.dc, &tm));
    EXPECT_EQ(tm.tmHeight, 16);
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
    EXPECT_EQ(tm.tmWeight, FW_BOLD);
    EXPECT_GE(tm.tmAveCharWidth, 6);
    EXPECT_LE(tm.tmAveCharWidth, 9);
    EXPECT_EQ(tm.tmPitchAndFamily & 1, 1);  // variable pitch
    // GetTextExtent packs the height into the high word and the width into the low word.
    EXPECT_EQ(HIWORD(GetTextExtent(screen.dc, "Ag", 2)), 16);
}

// The stock fonts and a font of no height are made at the screen's dots per inch, at twice the
// size on a screen of 192 dpi, drawn by FreeType at that size rather than enlarged.
TEST(Fonts, TheSystemFontAndTheDefaultSizeGrowWithTheScreensDpi)
{
    struct Measured {
        int16_t stock_height = 0;
        int16_t system = 0;
        int16_t default_size = 0;
        int16_t ink = 0;  // the height of an H
    };
    // Builds a screen of its own for each resolution and returns plain numbers, so nothing
    // measured depends on a screen that is already gone.
    auto measure = [](int dpi) {
        Screen screen(gdi::DriverKind::TrueColor, 200, 100, dpi);
        Measured m;
        LOGFONT stock{};
        GetObject(GetStockObject(SYSTEM_FONT), sizeof stock, &stock);
        m.stock_height = stock.lfHeight;
        TEXTMETRIC tm{};
        GetTextMetrics(screen.dc, &tm);
        m.system = tm.tmHeight;
        paint_white(screen);
        TextOut(screen.dc, 0, 0, "H", 1);
        // The pixels are measured as well as the metrics, because metrics could double while the
        // glyphs stayed small.
        gdi::IntRect ink = ink_box(screen, {0, 0, 200, 100}, BLACK);
        m.ink = static_cast<int16_t>(ink.bottom - ink.top);
        // A height of 0 asks for the default size, the one that has to follow the resolution.
        HFONT plain = CreateFont(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Helv");
        SelectObject(screen.dc, plain);
        GetTextMetrics(screen.dc, &tm);
        m.default_size = tm.tmHeight;
        // The stock font is selected again so that the created one is free to be deleted.
        SelectObject(screen.dc, GetStockObject(SYSTEM_FONT));
        DeleteObject(plain);
        return m;
    };
    const Measured standard = measure(96);
    const Measured twice = measure(192);
    EXPECT_EQ(standard.stock_height, 16);
    EXPECT_EQ(twice.stock_height, 32);
    // Each size is rounded to whole pixels by itself, so twice the size may miss the double by a
    // pixel or two.
    EXPECT_NEAR(twice.system, 2 * standard.system, 2);
    EXPECT_NEAR(twice.default_size, 2 * standard.default_size, 2);
    EXPECT_NEAR(twice.ink, 2 * standard.ink, 1) << "the glyphs are drawn at the size";
}

// A face as a program asks for it, then the family and weight that must measure the same. A weight
// of 0 leaves the choice to the font mapper.
struct FaceCase {
    const char* name;
    const char* face;
    const char* family;
    int16_t family_weight;
};

void PrintTo(const FaceCase& c, std::ostream* out)
{
    *out << c.face;
}

// A font's extent and weight, which tell the face that draws it.
std::pair<DWORD, int16_t> measure(HDC dc, const char* face, int16_t weight)
{
    // Both sides of a comparison use this one height, so a difference in the result comes from the
    // face or the weight.
    HFONT font = CreateFont(-13, 0, 0, 0, weight, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, face);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    DWORD extent = GetTextExtent(dc, "Brevanto Wallpaper", 18);
    SelectObject(dc, old);
    DeleteObject(font);
    return {extent, tm.tmWeight};
}

class Substitutes : public ::testing::TestWithParam<FaceCase> {};

TEST_P(Substitutes, StandForTheFacesOfTheTime)
{
    Screen screen(gdi::DriverKind::TrueColor);
    const FaceCase& c = GetParam();
    // The requested face is given no weight, so "System" must turn out bold by itself to equal
    // Liberation Sans at FW_BOLD.
    EXPECT_EQ(measure(screen.dc, c.face, 0), measure(screen.dc, c.family, c.family_weight));
}

INSTANTIATE_TEST_SUITE_P(
    Faces, Substitutes,
    ::testing::Values(FaceCase{"Helv", "Helv", "Liberation Sans", 0},
                      FaceCase{"MsSansSerif", "MS Sans Serif", "Liberation Sans", 0},
                      FaceCase{"HelvInLowerCase", "helv", "Liberation Sans", 0},
                      FaceCase{"System", "System", "Liberation Sans", FW_BOLD},
                      FaceCase{"Courier", "Courier", "Liberation Mono", 0}),
    test_support::case_name);

TEST(Fonts, HeightsCountTheCellWhenPositiveAndTheCharacterWhenNegative)
{
    Screen screen(gdi::DriverKind::TrueColor);
    HFONT cell = CreateFont(20, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Helv");
    HFONT character =
        CreateFont(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Helv");
    TEXTMETRIC tm{};
    HGDIOBJ old = SelectObject(screen.dc, cell);
    GetTextMetrics(screen.dc, &tm);
    // A positive height is that of the whole cell, internal leading included, so it is compared
    // with tmHeight directly.
    EXPECT_NEAR(tm.tmHeight, 20, 1);
    EXPECT_EQ(tm.tmWeight, FW_NORMAL);
    SelectObject(screen.dc, character);
    GetTextMetrics(screen.dc, &tm);
    // A negative height leaves the internal leading out: for -20 and a leading of 3, the cell
    // would be 23 high, and 23 - 3 gives back 20.
    EXPECT_NEAR(tm.tmHeight - tm.tmInternalLeading, 20, 1);
    SelectObject(screen.dc, old);
    DeleteObject(cell);
    DeleteObject(character);
}

TEST(Fonts, ACourierFontHasAFixedPitch)
{
    Screen screen(gdi::DriverKind::TrueColor);
    HFONT font =
        CreateFont(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FIXED_PITCH, "Courier");
    HGDIOBJ old = SelectObject(screen.dc, font);
    // The narrowest and the widest letters make the comparison telling: in a proportional font
    // these extents would differ widely.
    EXPECT_EQ(LOWORD(GetTextExtent(screen.dc, "iiii", 4)),
              LOWORD(GetTextExtent(screen.dc, "WWWW", 4)));
    TEXTMETRIC tm{};
    GetTextMetrics(screen.dc, &tm);
    // The bit works against its name, TMPF_FIXED_PITCH: it is clear for a fixed pitch and set for
    // a variable one.
    EXPECT_EQ(tm.tmPitchAndFamily & 1, 0);
    SelectObject(screen.dc, old);
    DeleteObject(font);
}

TEST(TextOut, DrawsInTheTextColourInsideTheExtentOnAnOpaqueBox)
{
    Screen screen(gdi::DriverKind::TrueColor, 200, 40);
    paint_white(screen);
    // Background and text get different colours, so that the opaque box and the glyphs can be
    // found separately.
    SetBkColor(screen.dc, RGB(0, 0, 255));
    SetTextColor(screen.dc, RGB(255, 0, 0));
    ASSERT_TRUE(TextOut(screen.dc, 10, 5, "Hello", 5));
    DWORD extent = GetTextExtent(screen.dc, "Hello", 5);
    gdi::IntRect box{10, 5, 10 + LOWORD(extent), 5 + HIWORD(extent)};
    EXPECT_EQ(ink_box(screen, {0, 0, 200, 40}, 0x0000FF).left, box.left);
    gdi::IntRect red = ink_box(screen, {0, 0, 200, 40}, 0xFF0000);
    EXPECT_GE(red.left, box.left);
    EXPECT_LE(red.right, box.right);
    EXPECT_GE(red.top, box.top);
    EXPECT_LE(red.bottom, box.bottom);
    // Without this check a text that drew nothing would pass: the inside-out box of ink_box, {200,
    // 40, 0, 0}, satisfies the four limits above.
    EXPECT_GT(red.right - red.left, 20);
    // The right side is exclusive, so this is the first pixel beyond the box and must still be
    // white.
    EXPECT_EQ(screen.pixel(box.right, box.top), WHITE);
}

TEST(TextOut, AlignsItsBoxToThePointAsAsked)
{
    // The two numbers are codes, not distances; the expected corner is worked out from them in the
    // loop.
    struct Case {
        UINT align;
        int box_left_from_x;  // in widths of the text: 0, -1/2, -1
        int box_top_from_y;   // 0 top, 1 baseline (ascent above), 2 bottom (height above)
    };
    Screen screen(gdi::DriverKind::TrueColor, 200, 80);
    TEXTMETRIC tm{};
    GetTextMetrics(screen.dc, &tm);
    int width = LOWORD(GetTextExtent(screen.dc, "Mm", 2));
    for (Case c : {Case{TA_LEFT | TA_TOP, 0, 0}, Case{TA_CENTER | TA_TOP, 1, 0},
                   Case{TA_RIGHT | TA_TOP, 2, 0}, Case{TA_LEFT | TA_BASELINE, 0, 1},
                   Case{TA_LEFT | TA_BOTTOM, 0, 2}}) {
        paint_white(screen);
        SetTextAlign(screen.dc, c.align);
        SetBkColor(screen.dc, RGB(0, 0, 255));
        TextOut(screen.dc, 100, 40, "Mm", 2);
        // The blue box is measured rather than the letters, since it fills the extent exactly
        // while the ink begins somewhere inside it.
        gdi::IntRect box = ink_box(screen, {0, 0, 200, 80}, 0x0000FF);
        // For a text 21 pixels wide, centring puts the left side at 100 - 10 = 90 and right
        // alignment at 100 - 21 = 79.
        int left = 100 - (c.box_left_from_x == 1 ? width / 2 : c.box_left_from_x == 2 ? width : 0);
        int top = 40 - (c.box_top_from_y == 1   ? tm.tmAscent
                        : c.box_top_from_y == 2 ? tm.tmHeight
                                                : 0);
        EXPECT_EQ(box.left, left) << c.align;
        EXPECT_EQ(box.top, top) << c.align;
    }
    // With TA_UPDATECP the current position is the start and moves past the text.
    SetTextAlign(screen.dc, TA_UPDATECP);
    // TextOut's own 0, 0 is ignored in this mode. MoveTo returns the previous position with x in
    // the low word, so the second call reads where the text ended: 10 plus its width.
    MoveTo(screen.dc, 10, 10);
    TextOut(screen.dc, 0, 0, "Mm", 2);
    EXPECT_EQ(LOWORD(MoveTo(screen.dc, 0, 0)), 10 + width);
}

TEST(TextOut, TransparentModeLeavesTheBackground)
{
    Screen screen(gdi::DriverKind::TrueColor, 200, 40);
    paint_white(screen);
    SetBkMode(screen.dc, TRANSPARENT);
    TextOut(screen.dc, 10, 5, "Hello", 5);
    EXPECT_EQ(ink_box(screen, {0, 0, 200, 40}, 0xFF0000).right, 0);
    gdi::IntRect ink = ink_box(screen, {0, 0, 200, 40}, BLACK);
    // There must be some ink, or a blank screen would pass the loop below.
    EXPECT_GT(ink.right, ink.left);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x)
            ASSERT_TRUE(screen.pixel(x, y) == WHITE || screen.pixel(x, y) == BLACK)
                << "monochrome glyphs have no grey pixels";
}

TEST(DrawText, CalcRectMeasuresOneLine)
{
    Screen screen(gdi::DriverKind::TrueColor, 200, 40);
    // DT_CALCRECT draws nothing; it keeps the left and top and moves the right and bottom. The
    // tiny rectangle away from the origin shows that its old size does not limit the result.
    RECT r{5, 5, 6, 6};
    int16_t height = DrawText(screen.dc, "Cycle delay", -1, &r, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(height, 16);
    EXPECT_EQ(r.right - r.left, LOWORD(GetTextExtent(screen.dc, "Cycle delay", 11)));
    EXPECT_EQ(r.bottom - r.top, 16);
}

TEST(DrawText, WordBreakWrapsAtBlanksWithinTheWidth)
{
    Screen screen(gdi::DriverKind::TrueColor, 200, 100);
    // The line has room for two words and 2 pixels more, so four words make two lines of 16
    // pixels, 32 in all.
    int word = LOWORD(GetTextExtent(screen.dc, "word word", 9));
    RECT r{0, 0, static_cast<int16_t>(word + 2), 100};
    EXPECT_EQ(DrawText(screen.dc, "word word word word", -1, &r, DT_CALCRECT | DT_WORDBREAK), 32);
    RECT narrow{0, 0, 5, 100};
    // A word wider than the line is broken inside itself rather than running out of it.
    EXPECT_GT(DrawText(screen.dc, "word", -1, &narrow, DT_CALCRECT | DT_WORDBREAK), 16);
    RECT lines{0, 0, 200, 100};
    // A carriage return with its line feed is one break, the same as a line feed alone: three
    // lines, 3 * 16 = 48.
    EXPECT_EQ(DrawText(screen.dc, "one\r\ntwo\nthree", -1, &lines, DT_CALCRECT), 48);
}

TEST(DrawText, CalcRectOfSeveralLinesIsAsWideAsTheWidestOfThem)
{
    Screen screen(gdi::DriverKind::TrueColor, 400, 100);
    int pair = LOWORD(GetTextExtent(screen.dc, "word word", 9));
    RECT wrapped{10, 0, static_cast<int16_t>(10 + pair + 2), 100};
    DrawText(screen.dc, "word word word word", -1, &wrapped, DT_CALCRECT | DT_WORDBREAK);
    // The rectangle was 2 pixels wider than the pair and shrinks to it. The blank at which the
    // line wraps is not counted in the width.
    EXPECT_EQ(wrapped.right - wrapped.left, pair);
    int longer = LOWORD(GetTextExtent(screen.dc, "a longer line", 13));
    RECT paragraphs{0, 0, 400, 100};
    UINT format = DT_CALCRECT | DT_WORDBREAK;
    // The empty line between the two breaks counts in the height: 3 * 16 = 48.
    EXPECT_EQ(DrawText(screen.dc, "short\n\na longer line", -1, &paragraphs, format), 48);
    EXPECT_EQ(paragraphs.right, longer);
}

TEST(DrawText, AlignsLinesLeftCentredAndRight)
{
    Screen screen(gdi::DriverKind::TrueColor, 200, 40);
    // Paints the screen white each time, or ink from the previous alignment would widen the box.
    auto ink_for = [&](UINT format) {
        paint_white(screen);
        RECT r{0, 0, 200, 20};
        DrawText(screen.dc, "III", -1, &r, format | DT_SINGLELINE);
        return ink_box(screen, {0, 0, 200, 40}, BLACK);
    };
    EXPECT_LT(ink_for(DT_LEFT).left, 5);
    gdi::IntRect centred = ink_for(DT_CENTER);
    // The glyphs do not fill their cells evenly and halves are rounded, so the middle may be a few
    // pixels off.
    EXPECT_NEAR((centred.left + centred.right) / 2, 100, 3);
    EXPECT_GT(ink_for(DT_RIGHT).right, 194);
}

TEST(DrawText, ExpandsTabsToEightAverageCharacters)
{
    Screen screen(gdi::DriverKind::TrueColor, 200, 40);
    TEXTMETRIC tm{};
    GetTextMetrics(screen.dc, &tm);
    RECT r{0, 0, 200, 40};
    DrawText(screen.dc, "a\tb", -1, &r, DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS);
    // "a" ends before the first tab stop, so "b" starts at that stop: with an average width of 7,
    // at 56. The rectangle begins at 0, so its right side is the whole width.
    EXPECT_EQ(r.right, 8 * tm.tmAveCharWidth + LOWORD(GetTextExtent(screen.dc, "b", 1)));
}

TEST(DrawText, VCenterPutsASingleLineInTheMiddle)
{
    Screen screen(gdi::DriverKind::TrueColor, 100, 100);
    paint_white(screen);
    RECT r{0, 0, 100, 100};
    DrawText(screen.dc, "H", -1, &r, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    gdi::IntRect ink = ink_box(screen, {0, 0, 100, 100}, BLACK);
    // A cell of 16 in 100 pixels runs from 42 to 58. The H stands on the baseline, above the room
    // for descenders, so its own middle is not exactly 50.
    EXPECT_NEAR((ink.top + ink.bottom) / 2, 50, 4);
}

TEST(DrawText, APrefixUnderlinesItsLetterAndADoublePrefixShowsOne)
{
    Screen screen(gdi::DriverKind::TrueColor, 100, 40);
    RECT r{0, 0, 100, 40};
    // DT_CALCRECT writes into the rectangle it is given, so the measuring works on a copy that is
    // reset before each call.
    RECT measured = r;
    DrawText(screen.dc, "a&&b", -1, &measured, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(measured.right, LOWORD(GetTextExtent(screen.dc, "a&b", 3)));
    measured = r;
    DrawText(screen.dc, "a&&b", -1, &measured, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(measured.right, LOWORD(GetTextExtent(screen.dc, "a&&b", 4)));

    paint_white(screen);
    DrawText(screen.dc, "&Ok", -1, &r, DT_SINGLELINE);
    gdi::IntRect with_mnemonic = ink_box(screen, {0, 0, 100, 40}, BLACK);
    paint_white(screen);
    DrawText(screen.dc, "Ok", -1, &r, DT_SINGLELINE);
    gdi::IntRect plain = ink_box(screen, {0, 0, 100, 40}, BLACK);
    // Neither letter of "Ok" reaches below the baseline, so a lower bottom edge can only be the
    // underline.
    EXPECT_GT(with_mnemonic.bottom, plain.bottom);
    // The prefix itself takes no room: the text must not start further right than it does without
    // one.
    EXPECT_LE(with_mnemonic.left, plain.left);
}

TEST(DrawText, ClipsToItsRectangleUnlessToldNotTo)
{
    Screen screen(gdi::DriverKind::TrueColor, 200, 40);
    paint_white(screen);
    RECT r{0, 0, 10, 20};
    DrawText(screen.dc, "WWWWWWWW", -1, &r, DT_SINGLELINE);
    EXPECT_LE(ink_box(screen, {0, 0, 200, 40}, BLACK).right, 10);
    // Drawn over the first text without repainting: that one ended within 10 pixels, so ink beyond
    // them comes from this call.
    DrawText(screen.dc, "WWWWWWWW", -1, &r, DT_SINGLELINE | DT_NOCLIP);
    EXPECT_GT(ink_box(screen, {0, 0, 200, 40}, BLACK).right, 10);
}

}  // namespace
