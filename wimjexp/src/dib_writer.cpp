// Packs the picture as a DIB: BITMAPINFOHEADER, colour table, rows bottom-up padded to 4
// bytes; 4-bit rows carry the left pixel in the high nibble, 24-bit pixels are B, G, R.
#include "dib_writer.h"

#include <cstddef>
#include <cstring>

#include "black_entry.h"
#include "colour_reduction.h"
#include "median_cut.h"
#include "wimjexp.h"
#include "win16/kernel.h"

namespace wimjexp {
namespace {

// A global block that is freed unless handed over.
class BlockGuard {
public:
    explicit BlockGuard(HGLOBAL block) : m_block(block) {}
    // Every early return or exception between allocation and release() ends here, so a failed
    // write leaves no block behind. A guard holding 0, from a failed allocation, does nothing.
    ~BlockGuard()
    {
        if (m_block) {
            GlobalUnlock(m_block);
            GlobalFree(m_block);
        }
    }
    BlockGuard(const BlockGuard&) = delete;
    BlockGuard& operator=(const BlockGuard&) = delete;
    // Unlocks the block and gives up ownership; zeroing m_block keeps the destructor from freeing
    // what the caller now owns. Pointers into the block must not be used after this.
    HGLOBAL release()
    {
        GlobalUnlock(m_block);
        HGLOBAL block = m_block;
        m_block = 0;
        return block;
    }

private:
    HGLOBAL m_block;
};

// Sizes and offsets of one packed DIB, worked out once so that allocation, header and row
// addressing agree.
struct DibLayout {
    int width;
    int height;
    int bits;
    size_t colours;
    size_t stride;

    size_t bits_offset() const { return sizeof(BITMAPINFOHEADER) + 4 * colours; }
    size_t size() const { return bits_offset() + stride * size_t(height); }
};

DibLayout layout_of(const Raster& picture, int bits, size_t colours)
{
    // Rounds the row's bits up to whole 32-bit units, then converts to bytes. A 24-bit row of 5
    // pixels has 120 bits: (120 + 31) / 32 = 4 units, so 16 bytes, of which 15 are pixels.
    size_t stride = (size_t(picture.width) * bits + 31) / 32 * 4;
    return {picture.width, picture.height, bits, colours, stride};
}

// The table must hold exactly layout.colours entries, since bits_offset() places the pixel rows
// right behind that many; a 24-bit DIB passes 0 and an empty table.
void write_header(uint8_t* block, const DibLayout& layout, const Palette& table)
{
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = layout.width;
    header.biHeight = layout.height;
    header.biPlanes = 1;
    header.biBitCount = WORD(layout.bits);
    header.biCompression = BI_RGB;
    header.biSizeImage = DWORD(layout.stride * size_t(layout.height));
    header.biClrUsed = DWORD(layout.colours);
    std::memcpy(block, &header, sizeof header);
    uint8_t* entry = block + sizeof header;
    for (const Colour& c : table) {
        const RGBQUAD quad = {c.b, c.g, c.r, 0};
        std::memcpy(entry, &quad, sizeof quad);
        entry += sizeof quad;
    }
}

uint8_t* row_of(uint8_t* block, const DibLayout& layout, int y)  // y counted from the top
{
    // A positive biHeight means that the bottom row is stored first, so with height 3 the top row,
    // y = 0, lands at stored row 2.
    return block + layout.bits_offset() + layout.stride * size_t(layout.height - 1 - y);
}

// Writes 4 + 4 * n bytes for n colours, so 256 colours fill the 1028 bytes that the caller must
// supply. A null palette is skipped.
void write_palette(LOGPALETTE* palette, const Palette& colours)
{
    if (!palette) return;
    palette->palVersion = 0x300;
    palette->palNumEntries = WORD(colours.size());
    // The entries run on past the one that the structure declares.
    auto* entries = reinterpret_cast<PALETTEENTRY*>(reinterpret_cast<uint8_t*>(palette) +
                                                    offsetof(LOGPALETTE, palPalEntry));
    for (size_t i = 0; i < colours.size(); ++i)
        entries[i] = {colours[i].r, colours[i].g, colours[i].b, 0};
}

// The 256 grey levels, the 16 evenly spaced ones (0, 17, ... 255) first.
Palette grey_palette_order()
{
    Palette order;
    for (int i = 0; i < 16; ++i)
        order.push_back({uint8_t(i * 17), uint8_t(i * 17), uint8_t(i * 17)});
    // The multiples of 17 are already in front, so skipping them leaves 240 levels and a total of
    // 256 without duplicates.
    for (int level = 0; level < 256; ++level)
        if (level % 17 != 0) order.push_back({uint8_t(level), uint8_t(level), uint8_t(level)});
    return order;
}

// Level n sits at entry n, so grey samples serve directly as pixel indices. The LOGPALETTE uses a
// different order, which is why the two are built separately.
Palette grey_ramp()
{
    Palette ramp;
    for (int level = 0; level < 256; ++level)
        ramp.push_back({uint8_t(level), uint8_t(level), uint8_t(level)});
    return ramp;
}

// Allocates and locks the block for `layout`; 0 when memory is short.
HGLOBAL allocate(const DibLayout& layout, uint8_t*& bits)
{
    // GlobalAlloc takes a DWORD, so a larger layout is refused before the cast could cut its size
    // short.
    if (layout.size() > 0xFFFFFFFFu) return 0;
    // GHND makes the block moveable and zero-filled; row padding therefore stays 0 without being
    // written.
    HGLOBAL block = GlobalAlloc(GHND, DWORD(layout.size()));
    if (!block) return 0;
    bits = static_cast<uint8_t*>(GlobalLock(block));
    // No guard owns the block yet, so a failed lock has to free it here.
    if (!bits) {
        GlobalFree(block);
        return 0;
    }
    return block;
}

int16_t write_grey(const Raster& picture, HGLOBAL* image, LOGPALETTE* palette)
{
    const DibLayout layout = layout_of(picture, 8, 256);
    uint8_t* block = nullptr;
    // allocate() sets `block` through its reference parameter, so the null test that follows
    // covers both a failed allocation and a failed lock.
    BlockGuard guard(allocate(layout, block));
    if (!block) return IMJ_ERR_NO_MEMORY;
    write_header(block, layout, grey_ramp());
    // Needs a one-channel picture: width bytes are copied per row, while the stride may be up to 3
    // bytes longer.
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(row_of(block, layout, y), picture.row(y), size_t(picture.width));
    *image = guard.release();
    write_palette(palette, grey_palette_order());
    return IMJ_OK;
}

// 24-bit rows; the palette of 16 colours comes from a histogram of every other pixel of every
// other row, counted while the rows are written.
int16_t write_true_colour(const Raster& picture, HGLOBAL* image, LOGPALETTE* palette)
{
    const DibLayout layout = layout_of(picture, 24, 0);
    ColourHistogram histogram;
    uint8_t* block = nullptr;
    BlockGuard guard(allocate(layout, block));
    if (!block) return IMJ_ERR_NO_MEMORY;
    write_header(block, layout, {});
    for (int y = 0; y < picture.height; ++y) {
        const uint8_t* in = picture.row(y);
        uint8_t* out = row_of(block, layout, y);
        const bool sampled_row = y % 2 == 0;
        for (int x = 0; x < picture.width; ++x, in += 3, out += 3) {
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
            // Samples about a quarter of the pixels: a 5 x 3 picture contributes 3 columns of 2
            // rows, 6 pixels. Pixel (0, 0) is always among them, so even a 1 x 1 picture gives the
            // histogram a colour.
            if (sampled_row && x % 2 == 0) histogram.add(in[0], in[1], in[2]);
        }
    }
    *image = guard.release();
    write_palette(palette, median_cut(histogram, 16));
    return IMJ_OK;
}

// Chooses the colour table for the two reduced depths. The fixed palettes return early, so the
// histogram's cost is paid only for an optimised palette.
Palette palette_for(const Raster& picture, const DibFormat& format)
{
    const bool sixteen = format.depth == IMJ_DEPTH_16;
    if (!format.optimised_palette) return sixteen ? vga_palette() : fixed_palette_256();
    ColourHistogram histogram;
    histogram.add_all(picture);
    // Only the 16-colour palette goes into a display's hardware, so only it needs black first.
    return sixteen ? with_black_first(median_cut(histogram, 16), 16)
                   : median_cut_256_led_by_16(histogram);
}

int16_t write_reduced(const Raster& picture, const DibFormat& format, HGLOBAL* image,
                      LOGPALETTE* palette)
{
    const Palette colours = palette_for(picture, format);
    const int bits = format.depth == IMJ_DEPTH_16 ? 4 : 8;
    // The table is sized by the colours actually returned, which may be fewer than 16 or 256, and
    // biClrUsed reports the same number.
    const DibLayout layout = layout_of(picture, bits, colours.size());
    uint8_t* block = nullptr;
    BlockGuard guard(allocate(layout, block));
    if (!block) return IMJ_ERR_NO_MEMORY;
    write_header(block, layout, colours);
    // The sink is called once per row, top first, and `indices` is a buffer reused for the next
    // row, so each row is packed before returning.
    reduce_colours(picture, colours, format.dither, [&](int y, const uint8_t* indices) {
        uint8_t* out = row_of(block, layout, y);
        if (bits == 8) {
            std::memcpy(out, indices, size_t(picture.width));
            return;
        }
        for (int x = 0; x < picture.width; x += 2) {
            // An odd width leaves the last low nibble without a pixel: with width 5, x = 4 writes
            // indices[4] to the high half of byte 2 and 0 to the low half.
            uint8_t right = x + 1 < picture.width ? indices[x + 1] : 0;
            out[x / 2] = uint8_t(indices[x] << 4 | right);
        }
    });
    *image = guard.release();
    // The same `colours` went into the DIB's table, so index n means the same colour in both.
    write_palette(palette, colours);
    return IMJ_OK;
}

}  // namespace

int16_t write_dib(const Raster& picture, const DibFormat& format, HGLOBAL* image,
                  LOGPALETTE* palette)
{
    switch (format.depth) {
        case IMJ_DEPTH_GRAY:
            return write_grey(picture, image, palette);
        case IMJ_DEPTH_TRUECOLOR:
            return write_true_colour(picture, image, palette);
        // Takes the 256- and 16-colour codes; unknown depths were already turned away when the
        // options were read.
        default:
            return write_reduced(picture, format, image, palette);
    }
}

}  // namespace wimjexp
