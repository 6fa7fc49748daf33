// Escape: QUERYESCSUPPORT on each driver, and SETCOLORTABLE changing and restoring the VGA
// driver's hardware colours.
#include "gdi_fixture.h"

using gdi_test::Screen;

namespace {

int16_t query(HDC dc, WORD escape)
{
    return Escape(dc, QUERYESCSUPPORT, 2, &escape, nullptr);
}

int16_t set_entry(HDC dc, WORD index, COLORREF rgb, COLORREF* chosen = nullptr)
{
    COLORTABLE_STRUCT record{index, rgb};
    return Escape(dc, SETCOLORTABLE, sizeof record, &record, chosen);
}

TEST(Escapes, OnlyTheVgaDriverSupportsSetColorTable)
{
    for (gdi::DriverKind driver : {gdi::DriverKind::TrueColor, gdi::DriverKind::Palette256}) {
        Screen screen(driver);
        EXPECT_EQ(query(screen.dc, SETCOLORTABLE), 0);
        EXPECT_NE(query(screen.dc, QUERYESCSUPPORT), 0);
        EXPECT_EQ(set_entry(screen.dc, 1, RGB(1, 2, 3)), 0);
    }
    Screen vga(gdi::DriverKind::Vga16);
    HDC info = gdi::create_screen_dc();
    EXPECT_NE(query(info, SETCOLORTABLE), 0);
    EXPECT_EQ(query(info, 99), 0);
    EXPECT_EQ(Escape(info, 99, 0, nullptr, nullptr), 0);
    gdi::destroy_window_dc(info);
}

TEST(Escapes, SetColorTableChangesWhatTheScreenShowsAndTheRestoreBringsTheStandardColoursBack)
{
    Screen screen(gdi::DriverKind::Vga16);
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 128));  // standard colour 4
    RECT r{0, 0, 4, 4};
    FillRect(screen.dc, &r, blue);
    ASSERT_EQ(screen.pixel(1, 1), 0x000080u);
    screen.framebuffer->take_dirty();

    HDC info = gdi::create_screen_dc();
    COLORREF chosen = 0;
    EXPECT_GT(set_entry(info, 0xFFFF, 0, &chosen), 0);
    EXPECT_GT(set_entry(info, 4, RGB(200, 150, 100), &chosen), 0);
    EXPECT_EQ(chosen, RGB(200, 150, 100));
    // The pixels keep their index; what it shows changed, and the framebuffer must be shown again.
    EXPECT_EQ(screen.pixel(1, 1), 0xC89664u);
    EXPECT_FALSE(gdi::IntRect(screen.framebuffer->take_dirty()).right == 0);
    // Colour matching follows the new table.
    EXPECT_EQ(GetNearestColor(screen.dc, RGB(190, 150, 100)), RGB(200, 150, 100));
    EXPECT_LT(set_entry(info, 16, RGB(1, 1, 1)), 0);

    EXPECT_GT(set_entry(info, 0xFFFE, 0), 0);
    EXPECT_EQ(screen.pixel(1, 1), 0xC89664u);  // nothing yet: the escape without input finishes it
    EXPECT_GT(Escape(info, SETCOLORTABLE, 0, nullptr, nullptr), 0);
    EXPECT_EQ(screen.pixel(1, 1), 0x000080u);
    EXPECT_EQ(GetNearestColor(screen.dc, RGB(190, 150, 100)), RGB(128, 128, 128));
    gdi::destroy_window_dc(info);
    DeleteObject(blue);
}

TEST(Escapes, AnEmptyEscapeAloneChangesNothing)
{
    Screen screen(gdi::DriverKind::Vga16);
    set_entry(screen.dc, 15, RGB(10, 20, 30));
    EXPECT_GT(Escape(screen.dc, SETCOLORTABLE, 0, nullptr, nullptr), 0);
    EXPECT_EQ(GetNearestColor(screen.dc, RGB(10, 20, 30)), RGB(10, 20, 30));
    // A new start record forgets a restore that was not finished.
    set_entry(screen.dc, 0xFFFE, 0);
    set_entry(screen.dc, 0xFFFF, 0);
    Escape(screen.dc, SETCOLORTABLE, 0, nullptr, nullptr);
    EXPECT_EQ(GetNearestColor(screen.dc, RGB(10, 20, 30)), RGB(10, 20, 30));
}

}  // namespace
