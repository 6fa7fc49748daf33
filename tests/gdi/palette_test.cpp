// Palettes: realisation on the 256-colour driver's system palette, its notice, matching of
// DIB colours through the realised palette, and nearest colours on the other drivers.
#include <cstring>
#include <memory>
#include <vector>

#include "dib_builder.h"
#include "gdi_fixture.h"

using gdi_test::Screen;

namespace {

// A logical palette of n colours none of which is a static colour: (n + 1) * 3 in every channel
// of a grey ramp would collide with them, so the red channel carries the index.
std::vector<uint8_t> palette_buffer(int n, int seed = 0)
{
    std::vector<uint8_t> buffer(4 + 4 * n);
    auto* logical = reinterpret_cast<LOGPALETTE*>(buffer.data());
    logical->palVersion = 0x300;
    logical->palNumEntries = static_cast<WORD>(n);
    for (int i = 0; i < n; ++i)
        logical->palPalEntry[i] = {static_cast<BYTE>(i), static_cast<BYTE>(37 + seed),
                                   static_cast<BYTE>(91 + seed), 0};
    return buffer;
}

HPALETTE make_palette(int n, int seed = 0)
{
    std::vector<uint8_t> buffer = palette_buffer(n, seed);
    return CreatePalette(reinterpret_cast<LOGPALETTE*>(buffer.data()));
}

PALETTEENTRY system_entry(HDC dc, int i)
{
    PALETTEENTRY e{};
    GetSystemPaletteEntries(dc, static_cast<UINT>(i), 1, &e);
    return e;
}

class PaletteOn256 : public ::testing::Test {
protected:
    void SetUp() override
    {
        screen = std::make_unique<Screen>(gdi::DriverKind::Palette256);
        gdi::on_system_palette_changed([this](HDC dc) { notices.push_back(dc); });
    }
    void TearDown() override
    {
        gdi::on_system_palette_changed(nullptr);
        screen.reset();
    }
    std::unique_ptr<Screen> screen;
    std::vector<HDC> notices;
};

TEST_F(PaletteOn256, TheSystemPaletteStartsWithTwentyStaticColours)
{
    EXPECT_EQ(GetSystemPaletteEntries(screen->dc, 0, 0, nullptr), 256);
    PALETTEENTRY first = system_entry(screen->dc, 0), last = system_entry(screen->dc, 255);
    EXPECT_EQ(RGB(first.peRed, first.peGreen, first.peBlue), RGB(0, 0, 0));
    EXPECT_EQ(RGB(last.peRed, last.peGreen, last.peBlue), RGB(255, 255, 255));
    PALETTEENTRY red = system_entry(screen->dc, 249);
    EXPECT_EQ(RGB(red.peRed, red.peGreen, red.peBlue), RGB(255, 0, 0));
    EXPECT_EQ(GetDeviceCaps(screen->dc, NUMCOLORS), 20);
}

TEST_F(PaletteOn256, AForegroundRealisationTakesTheFreeEntriesAndIsAnnounced)
{
    HPALETTE palette = make_palette(8);
    HPALETTE old = SelectPalette(screen->dc, palette, FALSE);
    EXPECT_EQ(old, GetStockObject(DEFAULT_PALETTE));
    EXPECT_EQ(RealizePalette(screen->dc), 8u);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(system_entry(screen->dc, 10 + i).peRed, i);
    EXPECT_EQ(notices, std::vector<HDC>{screen->dc});
    // Realised again unchanged: nothing moves and nothing is announced.
    EXPECT_EQ(RealizePalette(screen->dc), 0u);
    EXPECT_EQ(notices.size(), 1u);
    // Unrealised, it maps afresh.
    EXPECT_TRUE(UnrealizeObject(palette));
    EXPECT_EQ(RealizePalette(screen->dc), 8u);
    SelectPalette(screen->dc, old, FALSE);
    EXPECT_TRUE(DeleteObject(palette));
}

TEST_F(PaletteOn256, DibColoursComeOutExactlyThroughTheRealisedPalette)
{
    HPALETTE palette = make_palette(4);
    SelectPalette(screen->dc, palette, FALSE);
    RealizePalette(screen->dc);
    const uint32_t c0 = 0x00255B, c3 = 0x03255B;  // entries 0 and 3 as 0xRRGGBB
    gdi_test::Dib dib(8, {{0, 3}}, {c0, 0x01255B, 0x02255B, c3});
    SetDIBitsToDevice(screen->dc, 0, 0, 2, 1, 0, 0, 0, 1, dib.bits(), dib.info(), DIB_RGB_COLORS);
    EXPECT_EQ(screen->pixel(0, 0), c0);
    EXPECT_EQ(screen->pixel(1, 0), c3);
    // Without the palette the same colours fall to the nearest static colour.
    SelectPalette(screen->dc, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
    SetDIBitsToDevice(screen->dc, 0, 0, 2, 1, 0, 0, 0, 1, dib.bits(), dib.info(), DIB_RGB_COLORS);
    EXPECT_EQ(screen->pixel(0, 0), 0x000080u);
    DeleteObject(palette);
}

TEST_F(PaletteOn256, TrueColourDibsAreMatchedToTheRealisedPaletteAndFollowItsChanges)
{
    const uint32_t wanted = 0x08255B;  // entry 8 of the palette, on a 15-bit boundary
    gdi_test::Dib dib(24, {{wanted}}, {});
    for (int round = 0; round < 2; ++round) {
        // A new palette each round, so that a colour cache of the previous one must not be used.
        HPALETTE palette = make_palette(16, round * 8);
        SelectPalette(screen->dc, palette, FALSE);
        RealizePalette(screen->dc);
        SetDIBitsToDevice(screen->dc, 0, 0, 1, 1, 0, 0, 0, 1, dib.bits(), dib.info(),
                          DIB_RGB_COLORS);
        EXPECT_EQ(screen->pixel(0, 0), round == 0 ? wanted : 0x082D63u);
        SelectPalette(screen->dc, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
        DeleteObject(palette);
    }
}

TEST_F(PaletteOn256, StaticColoursAreSharedAndAFullPaletteFallsBackToNearest)
{
    std::vector<uint8_t> buffer = palette_buffer(240);
    auto* logical = reinterpret_cast<LOGPALETTE*>(buffer.data());
    logical->palPalEntry[0] = {255, 0, 0, 0};  // a static colour: no entry of its own
    HPALETTE palette = CreatePalette(logical);
    SelectPalette(screen->dc, palette, FALSE);
    EXPECT_EQ(RealizePalette(screen->dc), 240u);
    // 239 colours of their own for 236 free entries: the last three take the nearest.
    EXPECT_EQ(system_entry(screen->dc, 10).peRed, 1);
    EXPECT_EQ(system_entry(screen->dc, 245).peRed, 236);
    EXPECT_EQ(GetNearestColor(screen->dc, PALETTEINDEX(0)), RGB(255, 0, 0));
    EXPECT_EQ(GetNearestColor(screen->dc, PALETTEINDEX(239)), RGB(236, 37, 91));
    SelectPalette(screen->dc, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
    DeleteObject(palette);
}

TEST_F(PaletteOn256, BackgroundPalettesUseWhatIsLeftAndForegroundOnesTakeOver)
{
    HPALETTE first = make_palette(200, 0), second = make_palette(100, 50);
    HDC other = gdi::create_window_dc(screen->framebuffer.get(), 0, 0, {});
    SelectPalette(screen->dc, first, FALSE);
    RealizePalette(screen->dc);
    SelectPalette(other, second, TRUE);
    notices.clear();
    RealizePalette(other);
    // 36 entries were left for the background palette; the rest of it is matched to the nearest.
    EXPECT_EQ(system_entry(screen->dc, 10).peBlue, 91);
    EXPECT_EQ(system_entry(screen->dc, 210).peBlue, 141);
    EXPECT_EQ(system_entry(screen->dc, 245).peBlue, 141);
    EXPECT_EQ(notices, std::vector<HDC>{other});
    // Each realised again as it was, neither changes anything: windows that answer each
    // other's palette changes by realising again come to rest.
    notices.clear();
    EXPECT_EQ(RealizePalette(screen->dc), 0u);
    EXPECT_EQ(RealizePalette(other), 0u);
    EXPECT_TRUE(notices.empty());
    // Brought to the foreground, the second palette takes the entries from the start.
    SelectPalette(other, second, FALSE);
    RealizePalette(other);
    EXPECT_EQ(system_entry(screen->dc, 10).peBlue, 141);
    SelectPalette(screen->dc, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
    gdi::destroy_window_dc(other);
    DeleteObject(first);
    DeleteObject(second);
}

TEST_F(PaletteOn256, ASelectedPaletteIsKeptUntilSelectedOut)
{
    int before = gdi::live_object_count();
    HPALETTE palette = make_palette(4);
    HPALETTE old = SelectPalette(screen->dc, palette, FALSE);
    EXPECT_FALSE(DeleteObject(palette));
    SelectPalette(screen->dc, old, FALSE);
    EXPECT_TRUE(DeleteObject(palette));
    EXPECT_EQ(gdi::live_object_count(), before);
    LOGPALETTE empty{0x300, 0, {}};
    EXPECT_EQ(CreatePalette(&empty), 0);
}

TEST(PaletteElsewhere, NonPaletteDriversMatchTheNearestColour)
{
    Screen vga(gdi::DriverKind::Vga16);
    HPALETTE palette = make_palette(4);
    SelectPalette(vga.dc, palette, FALSE);
    EXPECT_EQ(RealizePalette(vga.dc), 0u);
    EXPECT_EQ(GetNearestColor(vga.dc, RGB(250, 10, 10)), RGB(255, 0, 0));
    EXPECT_EQ(GetNearestColor(vga.dc, RGB(100, 100, 100)), RGB(128, 128, 128));
    EXPECT_EQ(GetNearestPaletteIndex(palette, RGB(3, 37, 91)), 3u);
    PALETTEENTRY entries[4];
    EXPECT_EQ(GetPaletteEntries(palette, 2, 4, entries), 2u);
    EXPECT_EQ(entries[0].peRed, 2);
    EXPECT_EQ(GetSystemPaletteEntries(vga.dc, 0, 1, entries), 0u);
    SelectPalette(vga.dc, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
    DeleteObject(palette);
}

TEST(PaletteElsewhere, PaletteIndicesGiveTheEntryColourOnTrueColour)
{
    Screen screen(gdi::DriverKind::TrueColor);
    HPALETTE palette = make_palette(4);
    SelectPalette(screen.dc, palette, FALSE);
    HBRUSH brush = CreateSolidBrush(PALETTEINDEX(2));
    RECT r{0, 0, 1, 1};
    FillRect(screen.dc, &r, brush);
    EXPECT_EQ(screen.pixel(0, 0), 0x02255Bu);
    EXPECT_EQ(GetNearestColor(screen.dc, PALETTERGB(1, 2, 3)), RGB(1, 2, 3));
    SelectPalette(screen.dc, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
    DeleteObject(brush);
    DeleteObject(palette);
}

TEST(PaletteElsewhere, PaletteColourDibsIndexTheSelectedPalette)
{
    Screen screen(gdi::DriverKind::TrueColor);
    HPALETTE palette = make_palette(4);
    SelectPalette(screen.dc, palette, FALSE);
    // A 1-bit DIB whose two colour entries are 16-bit indices 3 and 1 of the palette.
    gdi_test::Dib dib(1, {{0, 1}}, {});
    std::vector<uint8_t> info(
        reinterpret_cast<const uint8_t*>(dib.info()),
        reinterpret_cast<const uint8_t*>(dib.info()) + sizeof(BITMAPINFOHEADER) + 8);
    const WORD indices[2] = {3, 1};
    std::memcpy(info.data() + sizeof(BITMAPINFOHEADER), indices, sizeof indices);
    SetDIBitsToDevice(screen.dc, 0, 0, 2, 1, 0, 0, 0, 1, dib.bits(),
                      reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_PAL_COLORS);
    EXPECT_EQ(screen.pixel(0, 0), 0x03255Bu);
    EXPECT_EQ(screen.pixel(1, 0), 0x01255Bu);
    SelectPalette(screen.dc, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
    DeleteObject(palette);
}

}  // namespace
