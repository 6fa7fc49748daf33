// Which pixels the shape and line functions cover, and clipping to a window's visible part.
#include "gdi_fixture.h"

using gdi_test::Screen;

namespace {

// Keyed by the 0xRRGGBB values that Screen::picture reads back, not by COLORREFs, whose red is in
// the low byte. A colour missing here shows as '?', so an unexpected one fails the comparison.
const std::vector<std::pair<char, uint32_t>> LEGEND = {
    {'.', 0x000000}, {'W', 0xFFFFFF}, {'R', 0xFF0000}, {'B', 0x0000FF}};

void clear(Screen& screen)
{
    // Fixed to Screen's default size of 64 by 48; a test that asks for a larger screen would leave
    // the rest uncleared.
    RECT all{0, 0, 64, 48};
    FillRect(screen.dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

TEST(Drawing, FillRectLeavesTheRightAndBottomEdgesOut)
{
    Screen screen(gdi::DriverKind::TrueColor);
    clear(screen);
    // Covers columns 1 to 3 and rows 1 to 2. The picture is one pixel larger on each side, so a
    // fill that reached column 4 or row 3 would show.
    RECT r{1, 1, 4, 3};
    EXPECT_EQ(FillRect(screen.dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))), 1);
    EXPECT_EQ(screen.picture({0, 0, 5, 4}, LEGEND),
              (std::vector<std::string>{".....", ".WWW.", ".WWW.", "....."}));
}

TEST(Drawing, RectangleOutlinesWithThePenAndFillsWithTheBrush)
{
    Screen screen(gdi::DriverKind::TrueColor);
    clear(screen);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
    HGDIOBJ old_pen = SelectObject(screen.dc, pen);
    HGDIOBJ old_brush = SelectObject(screen.dc, brush);
    // Right and bottom are left out here too: the block is 5 by 4 pixels, and a one-pixel outline
    // leaves 3 by 2 for the brush.
    EXPECT_TRUE(Rectangle(screen.dc, 1, 1, 6, 5));
    EXPECT_EQ(screen.picture({0, 0, 7, 6}, LEGEND),
              (std::vector<std::string>{".......", ".RRRRR.", ".RBBBR.", ".RBBBR.", ".RRRRR.",
                                        "......."}));
    // Both go back out first, because DeleteObject refuses an object that is still selected.
    SelectObject(screen.dc, old_pen);
    SelectObject(screen.dc, old_brush);
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_TRUE(DeleteObject(brush));
}

TEST(Drawing, RectangleWithTheNullPenFillsTheSameBlock)
{
    Screen screen(gdi::DriverKind::TrueColor);
    clear(screen);
    // No brush is selected: the white comes from the WHITE_BRUSH that a new device context starts
    // with.
    SelectObject(screen.dc, GetStockObject(NULL_PEN));
    Rectangle(screen.dc, 1, 1, 4, 3);
    EXPECT_EQ(screen.picture({0, 0, 5, 4}, LEGEND),
              (std::vector<std::string>{".....", ".WWW.", ".WWW.", "....."}));
}

TEST(Drawing, LinesLeaveTheirLastPointOut)
{
    Screen screen(gdi::DriverKind::TrueColor);
    clear(screen);
    SelectObject(screen.dc, GetStockObject(WHITE_PEN));
    // Every LineTo starts where the last one ended, so the corners (4, 0) and (4, 3) are drawn by
    // the following line. Only (0, 3), the end of the last line, stays black.
    MoveTo(screen.dc, 0, 0);
    LineTo(screen.dc, 4, 0);
    LineTo(screen.dc, 4, 3);
    LineTo(screen.dc, 0, 3);
    EXPECT_EQ(screen.picture({0, 0, 5, 4}, LEGEND),
              (std::vector<std::string>{"WWWWW", "....W", "....W", ".WWWW"}));
    // MoveTo returns the previous position with x in the low word and y in the high one. (0, 3)
    // shows that LineTo moves there although it leaves that pixel undrawn.
    EXPECT_EQ(MoveTo(screen.dc, 9, 9), static_cast<DWORD>(MAKELONG(0, 3)));
}

TEST(Drawing, WindowDeviceContextsDrawAtTheirOriginInsideTheVisibleRectangles)
{
    Screen screen(gdi::DriverKind::TrueColor);
    clear(screen);
    // A window at (2, 1) of which a dialog covers everything right of x = 5.
    HDC dc = gdi::create_window_dc(screen.framebuffer.get(), 2, 1, {{2, 1, 5, 4}});
    // In the window's coordinates, so it reaches from (2, 1) to (12, 11) on the framebuffer. The
    // visible rectangle is in framebuffer coordinates and cuts that to columns 2 to 4 and rows 1
    // to 3.
    RECT r{0, 0, 10, 10};
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EXPECT_EQ(screen.picture({0, 0, 7, 5}, LEGEND),
              (std::vector<std::string>{".......", "..WWW..", "..WWW..", "..WWW..", "......."}));
    // An empty list means that nothing is visible, not that clipping is off, so the black fill
    // must leave the white pixel alone.
    gdi::set_dc_visible(dc, {});
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(screen.pixel(3, 2), 0xFFFFFFu);
    gdi::destroy_window_dc(dc);
}

TEST(Drawing, ADrawingAroundAnAreaCountsAsDrawnBeneathItAndOneBesideItDoesNot)
{
    Screen screen(gdi::DriverKind::TrueColor);
    const gdi::IntRect dialog{9, 8, 24, 24};
    // Takes out what is already marked, so that the rectangle read at the end comes from the fills
    // below.
    screen.framebuffer->take_dirty();
    uint64_t before = screen.framebuffer->draw_generation(dialog);
    // The visible parts leave out columns 9 to 23, which are the dialog's columns.
    HDC beneath =
        gdi::create_window_dc(screen.framebuffer.get(), 0, 0, {{0, 0, 9, 48}, {24, 0, 48, 48}});
    RECT beside{0, 0, 9, 30};
    FillRect(beneath, &beside, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EXPECT_EQ(screen.framebuffer->draw_generation(dialog), before)
        << "next to it, even in one tile";
    // Lies wholly in the gap between the two visible parts, so clipping leaves nothing of it.
    RECT hidden{10, 10, 20, 20};
    FillRect(beneath, &hidden, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EXPECT_EQ(screen.framebuffer->draw_generation(dialog), before) << "nothing of it was drawn";
    // Clipped to columns 0 to 8 and 24 to 29. No pixel inside the dialog is written, yet the area
    // drawn surrounds it, and that must raise its generation.
    RECT across{0, 0, 30, 30};
    FillRect(beneath, &across, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EXPECT_GT(screen.framebuffer->draw_generation(dialog), before) << "drawn on both sides of it";
    gdi::IntRect dirty = screen.framebuffer->take_dirty();
    EXPECT_EQ(dirty.right, 30);
    EXPECT_EQ(dirty.bottom, 30);
    gdi::destroy_window_dc(beneath);
}

TEST(Drawing, SavedPixelsComeBackWhole)
{
    Screen screen(gdi::DriverKind::Palette256);
    clear(screen);
    RECT r{2, 2, 6, 6};
    FillRect(screen.dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // The block holds both the white square and some black around it; one pixel of each is checked
    // after everything in it was painted red.
    std::vector<uint8_t> saved = screen.framebuffer->save({0, 0, 8, 8});
    RECT all{0, 0, 8, 8};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(screen.dc, &all, red);
    DeleteObject(red);
    screen.framebuffer->restore({0, 0, 8, 8}, saved);
    EXPECT_EQ(screen.pixel(1, 1), 0x000000u);
    EXPECT_EQ(screen.pixel(3, 3), 0xFFFFFFu);
}

TEST(Drawing, SetPixelReportsTheColourTheDeviceChose)
{
    Screen screen(gdi::DriverKind::Vga16);
    // The 16-colour driver has no (250, 10, 10), so the nearest colour is drawn, and the return
    // value is that colour and not the one asked for.
    EXPECT_EQ(SetPixel(screen.dc, 3, 3, RGB(250, 10, 10)), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(screen.dc, 3, 3), RGB(255, 0, 0));
    EXPECT_EQ(screen.pixel(3, 3), 0xFF0000u);
}

}  // namespace
