/*
 * Turns the rows of a device-independent bitmap into pixels of a device context's format. The
 * header is first checked and measured into a DibLayout, whose colour table pointer still points
 * into the caller's memory. A RowConverter is then built from that layout and the context,
 * resolving colours into lookup tables once, so that converting a row is mostly table reads. For
 * 24-bit pixels on indexed formats it borrows a table from a cache shared by all contexts, so such
 * a converter must not outlive a rebuild of that cache.
 */
#include "dib.h"

#include <cstring>
#include <vector>

#include "colors.h"
#include "dib_kernels.h"
#include "driver.h"

namespace gdi {

namespace {

constexpr uint32_t CORE_HEADER_SIZE = 12;

// Little-endian and free of alignment needs: bytes 0x34, 0x12 give 0x1234.
uint16_t read16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// The device value of every 15-bit colour, for matching 24-bit pixels on indexed formats;
// rebuilt only when the palette or the driver's colours change.
const uint8_t* inverse_table(const DeviceContext& dc)
{
    struct Cache {
        PixelFormat format = PixelFormat::Xrgb32;
        uint64_t palette_generation = 0;
        bool realized = false;
        uint64_t color_generation = 0;
        std::vector<uint8_t> values;
    };
    static Cache cache;
    const Palette& palette = selected_palette(dc);
    PixelFormat format = format_of(dc);
    uint64_t colors = driver_state().color_generation;
    if (!cache.values.empty() && cache.format == format &&
        cache.palette_generation == palette.generation && cache.realized == palette.realized &&
        cache.color_generation == colors)
        return cache.values.data();
    // Replaces the vector as well as the key, so pointers handed out before a rebuild no longer
    // hold.
    cache = Cache{format, palette.generation, palette.realized, colors, {}};
    cache.values.resize(1 << 15);
    for (uint32_t c = 0; c < (1u << 15); ++c) {
        uint32_t r = (c >> 10) & 31, g = (c >> 5) & 31, b = c & 31;
        // Widens 5 bits to 8 by repeating the top bits below: 31 becomes 255 and 16 becomes 132,
        // so black and white stay exact where a plain shift would stop at 248.
        uint32_t xrgb = ((r << 3 | r >> 2) << 16) | ((g << 3 | g >> 2) << 8) | (b << 3 | b >> 2);
        cache.values[c] = static_cast<uint8_t>(picture_value(dc, xrgb));
    }
    return cache.values.data();
}

}  // namespace

// Pass a freshly initialised layout: core is only ever set to true here, and a rejected header may
// already have set it.
bool read_dib_layout(const BITMAPINFO* info, DibLayout& layout)
{
    if (!info) return false;
    // A header inside a bitmap file need not be aligned: it is read by bytes.
    const auto* bytes = reinterpret_cast<const uint8_t*>(info);
    uint32_t size;
    std::memcpy(&size, bytes, sizeof size);
    int64_t width = 0, height = 0;
    int bit_count = 0;
    uint32_t used = 0;
    // The short header has unsigned 16-bit sizes, so its height is never negative and its rows are
    // never top-down.
    if (size == CORE_HEADER_SIZE) {
        width = read16(bytes + 4);
        height = read16(bytes + 6);
        bit_count = read16(bytes + 10);
        layout.core = true;
    } else if (size >= sizeof(BITMAPINFOHEADER)) {
        BITMAPINFOHEADER h;
        std::memcpy(&h, bytes, sizeof h);
        if (h.biCompression != BI_RGB || h.biPlanes != 1) return false;
        width = h.biWidth;
        height = h.biHeight;
        bit_count = h.biBitCount;
        used = h.biClrUsed;
    } else {
        return false;
    }
    if (bit_count != 1 && bit_count != 4 && bit_count != 8 && bit_count != 24) return false;
    // The sizes are still 64-bit here, so negating the height below cannot overflow, and both fit
    // an int afterwards.
    if (width <= 0 || height == 0 || width > 0x7FFF || height > 0x7FFF || height < -0x7FFF)
        return false;
    layout.width = static_cast<int>(width);
    layout.top_down = height < 0;
    layout.height = static_cast<int>(height < 0 ? -height : height);
    layout.bit_count = bit_count;
    int full = bit_count == 24 ? 0 : 1 << bit_count;
    if (bit_count == 24)
        layout.color_count = 0;
    else if (used == 0 || used > static_cast<uint32_t>(full))
        layout.color_count = full;
    else
        layout.color_count = static_cast<int>(used);
    // Rounds the row's bits up to whole 32-bit words: 10 pixels of 4 bits are 40 bits, so two
    // words, 8 bytes.
    layout.stride = ((static_cast<size_t>(layout.width) * bit_count + 31) / 32) * 4;
    int entry_bytes = layout.core ? 3 : 4;
    // Uses the size the header states, so the extra fields of a longer header are skipped although
    // they were not read.
    layout.color_table = bytes + size;
    layout.header_bytes = size + static_cast<size_t>(layout.color_count) * entry_bytes;
    return true;
}

std::array<uint32_t, 256> dib_colors(const DibLayout& layout)
{
    std::array<uint32_t, 256> colors{};
    int entry_bytes = layout.core ? 3 : 4;
    for (int i = 0; i < layout.color_count; ++i) {
        const uint8_t* e = layout.color_table + i * entry_bytes;
        // Entries are stored blue, green, red: bytes 10, 20, 30 (hex) become 0x302010. A fourth
        // byte, if present, is ignored.
        colors[i] = (static_cast<uint32_t>(e[2]) << 16) | (e[1] << 8) | e[0];
    }
    return colors;
}

std::array<uint32_t, 256> dib_device_table(const DeviceContext& dc, const DibLayout& layout,
                                           UINT color_use)
{
    std::array<uint32_t, 256> table{};
    // Here the colour table holds 16-bit palette indices, two bytes apart whichever header it
    // follows, instead of colours.
    if (color_use == DIB_PAL_COLORS) {
        for (int i = 0; i < layout.color_count; ++i)
            table[i] = device_value(dc, PALETTEINDEX(read16(layout.color_table + 2 * i)));
        return table;
    }
    std::array<uint32_t, 256> colors = dib_colors(layout);
    for (int i = 0; i < layout.color_count; ++i) table[i] = picture_value(dc, colors[i]);
    // Pixel values past the table show its first colour, as a damaged picture should.
    for (int i = layout.color_count; i < 256; ++i) table[i] = table[0];
    return table;
}

// Colours are resolved now, so an indexed converter no longer needs the header afterwards, but it
// does not follow later palette changes. 24-bit pixels have no colour table and need at most the
// inverse table.
RowConverter::RowConverter(const DeviceContext& dc, const DibLayout& layout, UINT color_use)
    : m_bits(layout.bit_count), m_format(format_of(dc))
{
    m_wide = m_format == PixelFormat::Xrgb32;
    if (m_bits == 24) {
        if (!m_wide) m_inverse = inverse_table(dc);
        return;
    }
    m_table = dib_device_table(dc, layout, color_use);
    if (m_bits == 4) {
        // The high nibble is the left pixel and goes in the low half, which a little-endian store
        // writes first: byte 0x3A gives entry 3, then entry 10.
        for (int b = 0; b < 256; ++b) {
            m_pairs32[b] = m_table[b >> 4] | (static_cast<uint64_t>(m_table[b & 15]) << 32);
            m_pairs8[b] =
                static_cast<uint16_t>((m_table[b >> 4] & 0xFF) | ((m_table[b & 15] & 0xFF) << 8));
        }
    }
}

// The run is not checked against the layout's width; the caller keeps src_x and count inside the
// row.
void RowConverter::convert(const uint8_t* row, int src_x, int count, uint8_t* out) const
{
    // The count test matters because convert_to32 writes an odd first pixel without checking.
    // One-bit rows have no wide kernel and go on to convert_indexed.
    if (m_wide && m_bits != 1 && count > 0)
        return convert_to32(row, src_x, count, reinterpret_cast<uint32_t*>(out));
    if (m_bits == 24) {
        if (m_wide)
            convert_24(row, src_x, count, reinterpret_cast<uint32_t*>(out));
        else
            convert_24(row, src_x, count, out);
    } else if (m_wide) {
        convert_indexed(row, src_x, count, reinterpret_cast<uint32_t*>(out));
    } else {
        convert_indexed(row, src_x, count, out);
    }
}

void RowConverter::convert_to32(const uint8_t* row, int src_x, int count, uint32_t* out) const
{
    switch (m_bits) {
        case 8:
            lookup8_to32(row + src_x, count, m_table.data(), out);
            return;
        case 24:
            bgr24_to32(row + static_cast<size_t>(src_x) * 3, count, out);
            return;
        default:
            break;
    }
    const uint8_t* p = row + src_x / 2;
    // The kernel starts on a high nibble, so an odd start is handled alone: src_x 5 takes the low
    // nibble of byte 2 and goes on at byte 3.
    if (src_x & 1) {
        *out++ = m_table[*p++ & 15];
        --count;
    }
    lookup4_to32(p, count, m_pairs32.data(), out);
}

template <typename Out>
void RowConverter::convert_indexed(const uint8_t* row, int src_x, int count, Out* out) const
{
    const uint32_t* table = m_table.data();
    if (m_bits == 8) {
        const uint8_t* p = row + src_x;
        for (int i = 0; i < count; ++i) out[i] = static_cast<Out>(table[p[i]]);
        return;
    }
    if (m_bits == 4) {
        int i = 0;
        const uint8_t* p = row + src_x / 2;
        if (src_x & 1) {
            if (count > 0) out[i++] = static_cast<Out>(table[*p & 15]);
            ++p;
        }
        // Two pixels a byte, written as one store.
        int pairs = (count - i) / 2;
        for (int k = 0; k < pairs; ++k, i += 2) {
            if constexpr (sizeof(Out) == 4)
                std::memcpy(out + i, &m_pairs32[p[k]], 8);
            else
                std::memcpy(out + i, &m_pairs8[p[k]], 2);
        }
        // An odd pixel left over is the high nibble after the pairs. With src_x 1 and count 4: low
        // nibble of byte 0, both of byte 1, high of byte 2.
        if (i < count) out[i] = static_cast<Out>(table[p[pairs] >> 4]);
        return;
    }
    for (int i = 0; i < count; ++i) {
        int x = src_x + i;
        // The leftmost pixel is the top bit: x = 10 reads byte 1, shifted right by 5.
        out[i] = static_cast<Out>(table[(row[x >> 3] >> (7 - (x & 7))) & 1]);
    }
}

template <typename Out>
void RowConverter::convert_24(const uint8_t* row, int src_x, int count, Out* out) const
{
    const uint8_t* p = row + static_cast<size_t>(src_x) * 3;
    if constexpr (sizeof(Out) == 4) {
        // Four bytes are read for each pixel but the last, whose fourth byte may lie past
        // the row.
        int i = 0;
        for (; i + 1 < count; ++i, p += 3) {
            uint32_t v;
            std::memcpy(&v, p, 4);
            out[i] = v & 0x00FFFFFF;
        }
        if (i < count) out[i] = (static_cast<uint32_t>(p[2]) << 16) | (p[1] << 8) | p[0];
    } else {
        for (int i = 0; i < count; ++i, p += 3) {
            // Must pack the channels just as inverse_table numbers its entries: red FF, green 80,
            // blue 00 (hex) give 0x7E00.
            uint32_t key = ((p[2] >> 3) << 10) | ((p[1] >> 3) << 5) | (p[0] >> 3);
            out[i] = m_inverse[key];
        }
    }
}

}  // namespace gdi
