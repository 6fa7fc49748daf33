// Small packed DIBs built from rows of colour-table indices or colours, for drawing tests.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "win16/gdi.h"

namespace gdi_test {

// Header and colour table are kept in one buffer and the pixel bits in another, matching the two
// pointers SetDIBitsToDevice takes. The pointers handed out stay valid as long as the object does.
// There must be at least one row, and all rows must be as long as the first, whose length sets the
// width.
class Dib {
public:
    // rows: top row first, one value per pixel (an index, or 0xRRGGBB for 24 bits).
    Dib(int bit_count, const std::vector<std::vector<uint32_t>>& rows,
        const std::vector<uint32_t>& colors, bool top_down = false, uint32_t colors_used = 0)
        : m_width(static_cast<int>(rows[0].size())), m_height(static_cast<int>(rows.size()))
    {
        // Without colors_used the table has every index the depth allows, such as 256 for 8 bits,
        // and none for 24 bits. A given count makes a shorter table, recorded in biClrUsed.
        size_t table = colors_used ? colors_used : (bit_count == 24 ? 0 : 1u << bit_count);
        m_bytes.resize(sizeof(BITMAPINFOHEADER) + table * 4);
        BITMAPINFOHEADER h{};
        h.biSize = sizeof h;
        h.biWidth = m_width;
        // A negative height is how a DIB header says that its first row in memory is the top one.
        h.biHeight = top_down ? -m_height : m_height;
        h.biPlanes = 1;
        h.biBitCount = static_cast<WORD>(bit_count);
        h.biCompression = BI_RGB;
        h.biClrUsed = colors_used;
        std::memcpy(m_bytes.data(), &h, sizeof h);
        // Entries without a colour stay zero, which is black, and colours beyond the table are
        // dropped.
        for (size_t i = 0; i < colors.size() && i < table; ++i) {
            uint8_t* e = m_bytes.data() + sizeof h + i * 4;
            // Table entries are stored blue, green, red and a reserved byte that stays 0, the
            // reverse of how 0xRRGGBB reads.
            e[0] = static_cast<uint8_t>(colors[i]);
            e[1] = static_cast<uint8_t>(colors[i] >> 8);
            e[2] = static_cast<uint8_t>(colors[i] >> 16);
        }
        // Rows are padded to 4 bytes: 13 pixels of 1 bit give (13 + 31) / 32 = 1 unit, so 4 bytes;
        // 5 pixels of 24 bits give 151 / 32 = 4 units, so 16.
        m_stride = ((static_cast<size_t>(m_width) * bit_count + 31) / 32) * 4;
        m_bits.assign(m_stride * m_height, 0xEE);  // padding bytes that must be skipped
        for (int r = 0; r < m_height; ++r) {
            // Bottom-up storage mirrors the rows: of two, the top row goes to memory row 1 and the
            // bottom row to 0.
            int memory_row = top_down ? r : m_height - 1 - r;
            uint8_t* row = m_bits.data() + memory_row * m_stride;
            for (int x = 0; x < m_width; ++x) put(row, x, bit_count, rows[r][x]);
        }
    }

    const BITMAPINFO* info() const { return reinterpret_cast<const BITMAPINFO*>(m_bytes.data()); }
    const uint8_t* bits() const { return m_bits.data(); }
    // The bits of memory rows first.. (a band), for banded drawing.
    const uint8_t* band(int first_memory_row) const
    {
        return m_bits.data() + first_memory_row * m_stride;
    }
    int width() const { return m_width; }
    int height() const { return m_height; }

private:
    static void put(uint8_t* row, int x, int bit_count, uint32_t v)
    {
        switch (bit_count) {
            case 1:
                // The first pixel of a byte clears the 0xEE filling, since the others are only
                // OR-ed in. Pixels must therefore be put from left to right.
                if (x % 8 == 0) row[x / 8] = 0;
                row[x / 8] = static_cast<uint8_t>(row[x / 8] | ((v & 1) << (7 - x % 8)));
                break;
            case 4:
                // The left pixel of a pair is the high half; storing it also zeroes the low half,
                // which the right pixel then fills.
                if (x % 2 == 0)
                    row[x / 2] = static_cast<uint8_t>((v & 15) << 4);
                else
                    row[x / 2] = static_cast<uint8_t>(row[x / 2] | (v & 15));
                break;
            case 8:
                row[x] = static_cast<uint8_t>(v);
                break;
            case 24:
                row[x * 3] = static_cast<uint8_t>(v);
                row[x * 3 + 1] = static_cast<uint8_t>(v >> 8);
                row[x * 3 + 2] = static_cast<uint8_t>(v >> 16);
                break;
        }
    }

    int m_width;
    int m_height;
    size_t m_stride = 0;
    std::vector<uint8_t> m_bytes;
    std::vector<uint8_t> m_bits;
};

}  // namespace gdi_test
