// SetDIBitsToDevice: row order, row padding, every depth, bands, source rectangles, clipping.
#include "dib_builder.h"
#include "gdi_fixture.h"
#include "test_support/case_name.h"

using gdi_test::Dib;
using gdi_test::Screen;

namespace {

// Draws small DIBs with SetDIBitsToDevice and reads the framebuffer back as rows of letters, or
// pixel by pixel for the wide rows. picture() builds the source and expected() the letters it must
// leave, so the two have to be changed together. Colours are written 0xRRGGBB, the form in which
// Screen::pixel returns them. Tests that draw several times on one Screen use separate places or
// count on the earlier pixels still being there.
constexpr uint32_t RED = 0xFF0000, GREEN = 0x00FF00, BLUE = 0x0000FF, WHITE = 0xFFFFFF,
                   BLACK = 0x000000;
// No entry of COLORS is black, so a '.' in a picture made from that table marks a pixel that the
// drawing left alone.
const std::vector<std::pair<char, uint32_t>> LEGEND = {
    {'.', BLACK}, {'R', RED}, {'G', GREEN}, {'B', BLUE}, {'W', WHITE}};
// The order matters, since the indexed pictures refer to it by position: 0 is red, 1 green, 2 blue
// and 3 white.
const std::vector<uint32_t> COLORS = {RED, GREEN, BLUE, WHITE};

// The 3 x 2 picture "RGB" over "BWR", at each depth.
Dib picture(int bit_count, bool top_down = false)
{
    // At 24 bits the rows hold the colours themselves; at the other depths they hold indices into
    // the colour table.
    if (bit_count == 24) return Dib(24, {{RED, GREEN, BLUE}, {BLUE, WHITE, RED}}, {}, top_down);
    // One bit can only choose between two entries, so this depth has a picture of its own, and
    // expected() has a branch to match.
    if (bit_count == 1) return Dib(1, {{0, 1, 0}, {1, 1, 0}}, {RED, GREEN}, top_down);
    return Dib(bit_count, {{0, 1, 2}, {2, 3, 0}}, COLORS, top_down);
}

// The rows are for a 4 x 3 area whose top-left corner is the DIB's. The DIB is 3 x 2, so the last
// column and the last row must stay black, which shows any drawing past its edges.
std::vector<std::string> expected(int bit_count)
{
    if (bit_count == 1) return {"RGR.", "GGR.", "...."};
    return {"RGB.", "BWR.", "...."};
}

struct DepthCase {
    int bit_count;
    bool top_down;
    gdi::DriverKind driver;
    const char* name;
};

void PrintTo(const DepthCase& c, std::ostream* out)
{
    *out << c.name;
}

class DibDepths : public ::testing::TestWithParam<DepthCase> {};

TEST_P(DibDepths, DrawsEveryRowInPlace)
{
    const DepthCase& c = GetParam();
    Screen screen(c.driver);
    Dib dib = picture(c.bit_count, c.top_down);
    // The two numbers before the bits are the first scan line and the count of lines supplied. The
    // result is the number of lines handled, here both.
    EXPECT_EQ(SetDIBitsToDevice(screen.dc, 1, 1, 3, 2, 0, 0, 0, 2, dib.bits(), dib.info(),
                                DIB_RGB_COLORS),
              2);
    EXPECT_EQ(screen.picture({1, 1, 5, 4}, LEGEND), expected(c.bit_count));
}

// Top-down rows must give the same picture as bottom-up ones. On the 16 and 256 colour drivers the
// four colours must read back exactly, not as near matches.
INSTANTIATE_TEST_SUITE_P(
    Depths, DibDepths,
    ::testing::Values(DepthCase{1, false, gdi::DriverKind::TrueColor, "Mono"},
                      DepthCase{4, false, gdi::DriverKind::TrueColor, "Four"},
                      DepthCase{8, false, gdi::DriverKind::TrueColor, "Eight"},
                      DepthCase{24, false, gdi::DriverKind::TrueColor, "TrueColour"},
                      DepthCase{8, true, gdi::DriverKind::TrueColor, "EightTopDown"},
                      DepthCase{24, true, gdi::DriverKind::TrueColor, "TrueColourTopDown"},
                      DepthCase{4, false, gdi::DriverKind::Vga16, "FourOnVga"},
                      DepthCase{24, false, gdi::DriverKind::Vga16, "TrueColourOnVga"},
                      DepthCase{8, false, gdi::DriverKind::Palette256, "EightOn256"},
                      DepthCase{24, false, gdi::DriverKind::Palette256, "TrueColourOn256"}),
    test_support::case_name);

TEST(DibDrawing, BandsOfScanLinesMakeTheWholePicture)
{
    Screen screen(gdi::DriverKind::TrueColor);
    Dib dib = picture(8);
    // Scan line 0 is the bottom row, held first in a bottom-up DIB.
    EXPECT_EQ(SetDIBitsToDevice(screen.dc, 1, 1, 3, 2, 0, 0, 1, 1, dib.band(1), dib.info(),
                                DIB_RGB_COLORS),
              1);
    EXPECT_EQ(screen.picture({1, 1, 5, 4}, LEGEND),
              (std::vector<std::string>{"RGB.", "....", "...."}));
    // The second band fills in the bottom row and must leave the row drawn by the first as it was.
    SetDIBitsToDevice(screen.dc, 1, 1, 3, 2, 0, 0, 0, 1, dib.band(0), dib.info(), DIB_RGB_COLORS);
    EXPECT_EQ(screen.picture({1, 1, 5, 4}, LEGEND), expected(8));
}

TEST(DibDrawing, TheSourceRectangleCountsRowsFromTheBottom)
{
    Screen screen(gdi::DriverKind::TrueColor);
    Dib dib = picture(8);
    // One pixel at DIB (1, 1): the middle of the top row.
    SetDIBitsToDevice(screen.dc, 0, 0, 1, 1, 1, 1, 0, 2, dib.bits(), dib.info(), DIB_RGB_COLORS);
    EXPECT_EQ(screen.picture({0, 0, 2, 1}, LEGEND), (std::vector<std::string>{"G."}));
    SetDIBitsToDevice(screen.dc, 0, 0, 2, 1, 1, 0, 0, 2, dib.bits(), dib.info(), DIB_RGB_COLORS);
    EXPECT_EQ(screen.picture({0, 0, 3, 1}, LEGEND), (std::vector<std::string>{"WR."}));
}

TEST(DibDrawing, IsClippedToTheVisibleRectanglesAndTheScreen)
{
    Screen screen(gdi::DriverKind::TrueColor);
    // The window's origin is (10, 10), and its visible rectangle, in screen coordinates, covers
    // columns 11 and 12 only. Column 0 of the DIB falls on screen column 10 and is cut off, so
    // "RGB" shows as ".GB.".
    HDC window = gdi::create_window_dc(screen.framebuffer.get(), 10, 10, {{11, 10, 13, 12}});
    Dib dib = picture(24);
    SetDIBitsToDevice(window, 0, 0, 3, 2, 0, 0, 0, 2, dib.bits(), dib.info(), DIB_RGB_COLORS);
    EXPECT_EQ(screen.picture({10, 10, 14, 12}, LEGEND), (std::vector<std::string>{".GB.", ".WR."}));
    gdi::destroy_window_dc(window);
    // Partly off the screen's top-left corner.
    SetDIBitsToDevice(screen.dc, -2, -1, 3, 2, 0, 0, 0, 2, dib.bits(), dib.info(), DIB_RGB_COLORS);
    // With the origin at (-2, -1), screen pixel (0, 0) receives column 2 of the DIB's second row
    // "BWR", which is red.
    EXPECT_EQ(screen.picture({0, 0, 2, 1}, LEGEND), (std::vector<std::string>{"R."}));
    // On the 64 x 48 screen only two columns and one row are left from (62, 47), so "RG" of the
    // top row remains.
    SetDIBitsToDevice(screen.dc, 62, 47, 3, 2, 0, 0, 0, 2, dib.bits(), dib.info(), DIB_RGB_COLORS);
    EXPECT_EQ(screen.picture({62, 47, 64, 48}, LEGEND), (std::vector<std::string>{"RG"}));
}

TEST(DibDrawing, ShortColourTablesAndWideRowsAreRead)
{
    Screen screen(gdi::DriverKind::TrueColor);
    // Two colours used of 256; a 5-pixel row of 8 bits is padded to 8 bytes.
    Dib dib(8, {{1, 0, 1, 0, 1}}, {GREEN, BLUE}, false, 2);
    SetDIBitsToDevice(screen.dc, 0, 0, 5, 1, 0, 0, 0, 1, dib.bits(), dib.info(), DIB_RGB_COLORS);
    EXPECT_EQ(screen.picture({0, 0, 6, 1}, LEGEND), (std::vector<std::string>{"BGBGB."}));
    // Seven pixels of 4 bits take three and a half bytes, so each row ends in a half-used byte.
    Dib four(4, {{1, 2, 3, 0, 1, 2, 3}, {3, 3, 3, 3, 3, 3, 3}}, COLORS);
    SetDIBitsToDevice(screen.dc, 0, 2, 7, 2, 0, 0, 0, 2, four.bits(), four.info(), DIB_RGB_COLORS);
    EXPECT_EQ(screen.picture({0, 2, 7, 4}, LEGEND),
              (std::vector<std::string>{"GBWRGBW", "WWWWWWW"}));
    // An odd starting column of a 4-bit row.
    SetDIBitsToDevice(screen.dc, 0, 5, 4, 1, 1, 1, 0, 2, four.bits(), four.info(), DIB_RGB_COLORS);
    EXPECT_EQ(screen.picture({0, 5, 5, 6}, LEGEND), (std::vector<std::string>{"BWRG."}));
}

// Rows long enough for the wide inner loops, with their ends and an odd first column.
TEST(DibDrawing, WideRowsMatchTheirColourTablePixelByPixel)
{
    // 61 pixels leave padding at each depth: 31 bytes become 32, 61 become 64 and 183 become 184.
    const int width = 61;
    std::vector<uint32_t> table(256);
    // The multiplier is odd, so the 256 entries all differ modulo 2^24 and a wrong index cannot
    // pass as the right one.
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<uint32_t>(i * 0x010305 + 0x102030) & 0xFFFFFF;
    for (int bits : {4, 8, 24}) {
        Screen screen(gdi::DriverKind::TrueColor, 64, 8);
        std::vector<std::vector<uint32_t>> rows(3, std::vector<uint32_t>(width));
        // A fixed seed gives the same rows on each run, so a failure can be repeated.
        uint32_t seed = 7;
        for (auto& row : rows)
            for (uint32_t& v : row) {
                // The unsigned product wraps at 32 bits by design. The values are taken from the
                // higher bits because the low bits of such a generator repeat after short periods.
                seed = seed * 1103515245 + 12345;
                v = bits == 24 ? (seed >> 8) & 0xFFFFFF : (seed >> 16) % (1u << bits);
            }
        Dib dib(bits, rows, table);
        for (int src_x : {0, 1, 5}) {
            // The width shrinks with the starting column, so that the source rectangle ends
            // exactly at the DIB's last column.
            int w = width - src_x;
            SetDIBitsToDevice(screen.dc, 0, 0, static_cast<int16_t>(w), 3,
                              static_cast<int16_t>(src_x), 0, 0, 3, dib.bits(), dib.info(),
                              DIB_RGB_COLORS);
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < w; ++x) {
                    // rows[0] is the top row on the screen, so y needs no reversal here.
                    uint32_t v = rows[y][x + src_x];
                    ASSERT_EQ(screen.pixel(x, y), bits == 24 ? v : table[v])
                        << bits << " bits, column " << x << " of row " << y << " from " << src_x;
                }
        }
    }
}

TEST(DibDrawing, RefusesWhatItCannotDraw)
{
    Screen screen(gdi::DriverKind::TrueColor);
    Dib dib = picture(8);
    BITMAPINFOHEADER header = dib.info()->bmiHeader;
    // Draws with a copy of the header in which one field is changed, leaving the DIB itself intact
    // for the next check. The 1024 bytes after the header are 256 colour entries of 4 bytes, so
    // dib.info() must point to a block at least that long.
    auto with = [&](auto change) {
        std::vector<uint8_t> copy(
            reinterpret_cast<const uint8_t*>(dib.info()),
            reinterpret_cast<const uint8_t*>(dib.info()) + sizeof header + 1024);
        BITMAPINFOHEADER h = header;
        change(h);
        std::memcpy(copy.data(), &h, sizeof h);
        return SetDIBitsToDevice(screen.dc, 0, 0, 3, 2, 0, 0, 0, 2, dib.bits(),
                                 reinterpret_cast<const BITMAPINFO*>(copy.data()), DIB_RGB_COLORS);
    };
    EXPECT_EQ(with([](BITMAPINFOHEADER& h) { h.biCompression = BI_RLE8; }), 0);
    EXPECT_EQ(with([](BITMAPINFOHEADER& h) { h.biBitCount = 7; }), 0);
    EXPECT_EQ(with([](BITMAPINFOHEADER& h) { h.biWidth = 0; }), 0);
    EXPECT_EQ(SetDIBitsToDevice(screen.dc, 0, 0, 3, 2, 0, 0, 5, 2, dib.bits(), dib.info(),
                                DIB_RGB_COLORS),
              0);
    EXPECT_EQ(
        SetDIBitsToDevice(screen.dc, 0, 0, 3, 2, 0, 0, 0, 2, nullptr, dib.info(), DIB_RGB_COLORS),
        0);
    // A drawing that went ahead would have put the DIB's red top-left pixel here.
    EXPECT_EQ(screen.pixel(0, 0), BLACK);
}

}  // namespace
