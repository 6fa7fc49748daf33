// What the decoder returned, read back: the DIB's header, colour table and pixels, and the
// LOGPALETTE in the buffer. Frees the block when it goes.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "test_photos.h"
#include "win16/gdi.h"
#include "win16/kernel.h"

namespace wimjexp_test {

// Owns a DIB block returned by the decoder and gives tests its pixels as RGB. The constructor
// locks the block, copies the header and colour table out of it and works out where the rows
// start; pixel() then reads 24-bit rows directly or goes through index() and the table. Pointers
// into the block hold only while the object lives, since the destructor unlocks and frees it, and
// copying is barred because two owners would free it twice.
class DecodedImage {
public:
    DecodedImage(HGLOBAL block, const std::array<uint8_t, 1032>& palette_buffer)
        : m_block(block), m_palette_buffer(palette_buffer)
    {
        m_bytes = static_cast<const uint8_t*>(GlobalLock(block));
        std::memcpy(&header, m_bytes, sizeof header);
        for (DWORD i = 0; i < header.biClrUsed; ++i) {
            RGBQUAD quad;
            std::memcpy(&quad, m_bytes + header.biSize + 4 * i, sizeof quad);
            table.push_back(quad);
        }
        // Rows are padded to whole 32-bit units: 37 pixels of 4 bits are 148 bits, which round up
        // to 5 units or 20 bytes.
        stride = (size_t(header.biWidth) * header.biBitCount + 31) / 32 * 4;
        bits = m_bytes + header.biSize + 4 * header.biClrUsed;
    }
    ~DecodedImage()
    {
        GlobalUnlock(m_block);
        GlobalFree(m_block);
    }
    DecodedImage(const DecodedImage&) = delete;
    DecodedImage& operator=(const DecodedImage&) = delete;

    int width() const { return header.biWidth; }
    int height() const { return header.biHeight; }
    DWORD block_size() const { return GlobalSize(m_block); }
    const uint8_t* block_bytes() const { return m_bytes; }

    // The colour index of a pixel, y counted from the top (8- and 4-bit DIBs).
    int index(int x, int y) const
    {
        // Rows are stored bottom up, so y = 0 reads the last row of the block.
        const uint8_t* row = bits + stride * size_t(header.biHeight - 1 - y);
        if (header.biBitCount == 8) return row[x];
        // Two pixels share a byte, the even x in the high four bits.
        return x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] & 15;
    }
    Rgb pixel(int x, int y) const
    {
        if (header.biBitCount == 24) {
            const uint8_t* p = bits + stride * size_t(header.biHeight - 1 - y) + 3 * size_t(x);
            return {p[2], p[1], p[0]};
        }
        // at() throws on an index beyond biClrUsed, so a bad pixel fails the test instead of
        // reading stray memory.
        const RGBQUAD& q = table.at(size_t(index(x, y)));
        return {q.rgbRed, q.rgbGreen, q.rgbBlue};
    }

    WORD palette_version() const { return WORD(m_palette_buffer[0] | m_palette_buffer[1] << 8); }
    WORD palette_entries() const { return WORD(m_palette_buffer[2] | m_palette_buffer[3] << 8); }
    PALETTEENTRY palette_entry(size_t i) const
    {
        // Entries of four bytes follow the two WORDs of version and count; 256 of them end at byte
        // 1028, inside the buffer.
        const uint8_t* e = m_palette_buffer.data() + 4 + 4 * i;
        return {e[0], e[1], e[2], e[3]};
    }
    const LOGPALETTE* logical_palette() const
    {
        return reinterpret_cast<const LOGPALETTE*>(m_palette_buffer.data());
    }

    BITMAPINFOHEADER header{};
    std::vector<RGBQUAD> table;
    size_t stride = 0;
    const uint8_t* bits = nullptr;

private:
    HGLOBAL m_block;
    const uint8_t* m_bytes = nullptr;
    std::array<uint8_t, 1032> m_palette_buffer;
};

}  // namespace wimjexp_test
