// Memory device contexts, bitmaps, BitBlt and StretchBlt.
#include "gdi_fixture.h"

using gdi_test::Screen;

namespace {

constexpr uint32_t RED = 0xFF0000, BLUE = 0x0000FF, WHITE = 0xFFFFFF, BLACK = 0x000000;
// Values are 0xRRGGBB, while RGB() builds a COLORREF with red in the low byte, so what is drawn as
// RGB(0, 0, 255) is looked up here as BLUE.
const std::vector<std::pair<char, uint32_t>> LEGEND = {
    {'.', BLACK}, {'R', RED}, {'B', BLUE}, {'W', WHITE}};

// A memory context holding a w x h bitmap compatible with the screen: red, with a blue
// top-left pixel.
struct MemoryPicture {
    MemoryPicture(HDC screen, int w, int h)
    {
        // A new memory context holds only a 1 x 1 monochrome bitmap, so nothing useful can be
        // drawn until a bitmap of the right size is selected.
        dc = CreateCompatibleDC(screen);
        // Made from the screen's context, not from dc: dc still holds its monochrome bitmap, and a
        // bitmap compatible with that would lose the red and the blue.
        bitmap = CreateCompatibleBitmap(screen, static_cast<int16_t>(w), static_cast<int16_t>(h));
        old = SelectObject(dc, bitmap);
        RECT all{0, 0, static_cast<int16_t>(w), static_cast<int16_t>(h)};
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        FillRect(dc, &all, red);
        // FillRect takes the brush as an argument without leaving it selected, so it can be
        // deleted while dc lives on.
        DeleteObject(red);
        SetPixel(dc, 0, 0, RGB(0, 0, 255));
    }
    // The order matters: a bitmap that is still selected refuses deletion, so the first one goes
    // back into the context before the context and then the bitmap are released.
    ~MemoryPicture()
    {
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ old;
};

TEST(Bitmaps, CompatibleBitmapsReportTheirShape)
{
    struct Case {
        gdi::DriverKind driver;
        BYTE planes, bits;
        int16_t width_bytes;
    };
    for (Case c :
         {Case{gdi::DriverKind::TrueColor, 1, 32, 20}, Case{gdi::DriverKind::Palette256, 1, 8, 6},
          Case{gdi::DriverKind::Vga16, 4, 1, 2}}) {
        // Rows are padded to whole 16-bit words. Five pixels take 20 bytes at 32 bits, 5 rounded
        // up to 6 at 8 bits, and 1 rounded up to 2 at one bit, where the width counts a single
        // plane and not all four.
        Screen screen(c.driver);
        HBITMAP bitmap = CreateCompatibleBitmap(screen.dc, 5, 3);
        BITMAP info{};
        EXPECT_EQ(GetObject(bitmap, sizeof info, &info), static_cast<int16_t>(sizeof info));
        EXPECT_EQ(info.bmWidth, 5);
        EXPECT_EQ(info.bmHeight, 3);
        EXPECT_EQ(info.bmPlanes, c.planes);
        EXPECT_EQ(info.bmBitsPixel, c.bits);
        EXPECT_EQ(info.bmWidthBytes, c.width_bytes);
        DeleteObject(bitmap);
    }
}

TEST(Bitmaps, AFreshMemoryContextMakesMonochromeBitmaps)
{
    Screen screen(gdi::DriverKind::TrueColor);
    HDC memory = CreateCompatibleDC(screen.dc);
    // A compatible bitmap follows the bitmap selected in the context it is given, here the initial
    // one of 1 bit, although the context itself was made for a 32-bit screen.
    HBITMAP bitmap = CreateCompatibleBitmap(memory, 8, 8);
    BITMAP info{};
    GetObject(bitmap, sizeof info, &info);
    EXPECT_EQ(info.bmBitsPixel, 1);
    DeleteObject(bitmap);
    DeleteDC(memory);
}

TEST(BitBlt, CopiesAMemoryBitmapOntoTheWindow)
{
    Screen screen(gdi::DriverKind::TrueColor);
    MemoryPicture picture(screen.dc, 3, 2);
    EXPECT_TRUE(BitBlt(screen.dc, 1, 1, 3, 2, picture.dc, 0, 0, SRCCOPY));
    // The rectangle looked at is one pixel larger than the copy on each side, so that a copy that
    // is shifted or too large shows as well.
    EXPECT_EQ(screen.picture({0, 0, 5, 4}, LEGEND),
              (std::vector<std::string>{".....", ".BRR.", ".RRR.", "....."}));
    // Part of the source, at an offset.
    EXPECT_TRUE(BitBlt(screen.dc, 0, 3, 2, 1, picture.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(screen.picture({0, 3, 3, 4}, LEGEND), (std::vector<std::string>{"BR."}));
}

TEST(BitBlt, PatternAndInversionNeedNoSource)
{
    Screen screen(gdi::DriverKind::TrueColor);
    SelectObject(screen.dc, GetStockObject(WHITE_BRUSH));
    EXPECT_TRUE(BitBlt(screen.dc, 0, 0, 2, 1, 0, 0, 0, PATCOPY));
    // PATCOPY whitened columns 0 and 1; the inversion covers 1 and 2, turning white to black and
    // black to white. Column 3 is touched by neither, which gives "W.W.".
    EXPECT_TRUE(BitBlt(screen.dc, 1, 0, 2, 1, 0, 0, 0, DSTINVERT));
    EXPECT_EQ(screen.picture({0, 0, 4, 1}, LEGEND), (std::vector<std::string>{"W.W."}));
    // SRCCOPY reads a source, so the null context that the two operations above accept makes this
    // call fail.
    EXPECT_FALSE(BitBlt(screen.dc, 0, 0, 2, 1, 0, 0, 0, SRCCOPY));
}

TEST(BitBlt, WorksOnEveryDriver)
{
    for (gdi::DriverKind driver : {gdi::DriverKind::Palette256, gdi::DriverKind::Vga16}) {
        Screen screen(driver);
        MemoryPicture picture(screen.dc, 2, 1);
        BitBlt(screen.dc, 0, 0, 2, 1, picture.dc, 0, 0, SRCCOPY);
        EXPECT_EQ(screen.picture({0, 0, 3, 1}, LEGEND), (std::vector<std::string>{"BR."}));
    }
}

TEST(BitBlt, MonochromeSourcesTakeTheTextAndBackgroundColours)
{
    Screen screen(gdi::DriverKind::TrueColor);
    // One row of 1, 0, 1, 0: white, black, white, black.
    const uint8_t bits[2] = {0xA0, 0x00};
    // 0xA0 is 1010 0000 with the leftmost pixel in the top bit; the second byte only fills the row
    // up to a word.
    HBITMAP mono = CreateBitmap(4, 1, 1, 1, bits);
    HDC memory = CreateCompatibleDC(screen.dc);
    HGDIOBJ old = SelectObject(memory, mono);
    // The colours come from the destination context, not from the one holding the bitmap: 0 bits
    // take the text colour, red, and 1 bits the background colour, blue. The bits 1, 0, 1, 0 thus
    // become "BRBR".
    SetTextColor(screen.dc, RGB(255, 0, 0));
    SetBkColor(screen.dc, RGB(0, 0, 255));
    BitBlt(screen.dc, 0, 0, 4, 1, memory, 0, 0, SRCCOPY);
    EXPECT_EQ(screen.picture({0, 0, 4, 1}, LEGEND), (std::vector<std::string>{"BRBR"}));
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(mono);
}

TEST(Bitmaps, DeviceBitsAreReadInTheDriversLayout)
{
    // VGA: each row holds its four planes one after another, each a whole number of words.
    Screen vga(gdi::DriverKind::Vga16);
    // Pixel 0 has colour 12 (planes 2 and 3), pixel 1 colour 9 (planes 0 and 3).
    const uint8_t planar[8] = {0x40, 0, 0x00, 0, 0x80, 0, 0xC0, 0};
    // Plane n gives bit n of the colour and bit 7 is the left pixel: 0x40 sets pixel 1 in plane 0,
    // 0x80 sets pixel 0 in plane 2, and 0xC0 sets both in plane 3.
    HBITMAP bitmap = CreateBitmap(2, 1, 4, 1, planar);
    ASSERT_NE(bitmap, 0);
    HDC memory = CreateCompatibleDC(vga.dc);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(vga.dc, 0, 0, 2, 1, memory, 0, 0, SRCCOPY);
    EXPECT_EQ(vga.pixel(0, 0), 0x0000FFu);
    EXPECT_EQ(vga.pixel(1, 0), 0xFF0000u);
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
    // A layout no driver has is refused.
    EXPECT_EQ(CreateBitmap(2, 1, 1, 8, nullptr), 0);
}

TEST(StretchBlt, ScalesAndMirrors)
{
    Screen screen(gdi::DriverKind::TrueColor);
    MemoryPicture picture(screen.dc, 2, 1);
    EXPECT_TRUE(StretchBlt(screen.dc, 0, 0, 4, 2, picture.dc, 0, 0, 2, 1, SRCCOPY));
    // Both directions double, so each source pixel becomes a 2 x 2 block.
    EXPECT_EQ(screen.picture({0, 0, 4, 2}, LEGEND), (std::vector<std::string>{"BBRR", "BBRR"}));
    // A negative width runs leftward from x, which itself is left out as a right edge is.
    EXPECT_TRUE(StretchBlt(screen.dc, 2, 3, -2, 1, picture.dc, 0, 0, 2, 1, SRCCOPY));
    // With x = 2 and width -2 the columns written are 1 and then 0: the blue source pixel lands on
    // 1, the red one on 0, and column 2 stays black.
    EXPECT_EQ(screen.picture({0, 3, 3, 4}, LEGEND), (std::vector<std::string>{"RB."}));
}

TEST(Bitmaps, ASelectedBitmapIsNotDeletedNorSelectedTwice)
{
    Screen screen(gdi::DriverKind::TrueColor);
    // Counted after the screen exists and before anything else is made, so the last check shows
    // that every object of this test was released.
    int before = gdi::live_object_count();
    HBITMAP bitmap = CreateCompatibleBitmap(screen.dc, 4, 4);
    HDC a = CreateCompatibleDC(screen.dc);
    HDC b = CreateCompatibleDC(screen.dc);
    HGDIOBJ first = SelectObject(a, bitmap);
    EXPECT_NE(first, 0);
    // A bitmap can be in one memory context at a time; the refusal is a 0 result and leaves it
    // selected in the first.
    EXPECT_EQ(SelectObject(b, bitmap), 0);
    EXPECT_FALSE(DeleteObject(bitmap));
    EXPECT_EQ(SelectObject(screen.dc, bitmap), 0);
    // Selecting the earlier bitmap again returns the one it replaces and releases it, and only
    // then does DeleteObject succeed.
    EXPECT_EQ(SelectObject(a, first), bitmap);
    EXPECT_TRUE(DeleteObject(bitmap));
    DeleteDC(a);
    DeleteDC(b);
    EXPECT_EQ(gdi::live_object_count(), before);
}

}  // namespace
