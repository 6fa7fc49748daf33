// Device-independent bitmaps: reading their header and colour table, and converting their
// rows into a surface's pixels.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "dc.h"
#include "win16/gdi.h"

namespace gdi {

struct DibLayout {
    int width = 0;
    int height = 0;           // rows, whatever the order
    bool top_down = false;    // a negative biHeight: the first row in memory is the top one
    int bit_count = 0;        // 1, 4, 8 or 24
    int color_count = 0;      // entries in the colour table
    size_t stride = 0;        // bytes per row, a multiple of 4
    size_t header_bytes = 0;  // header and colour table: where a packed DIB's bits start
    const uint8_t* color_table = nullptr;
    bool core = false;  // OS/2 header: 3-byte colour entries
};

// False for a header this platform does not draw (compressed, unknown depth, bad sizes).
bool read_dib_layout(const BITMAPINFO* info, DibLayout& layout);

// The XRGB colour of each colour-table entry.
std::array<uint32_t, 256> dib_colors(const DibLayout& layout);

// Pixel values of the device context's format for each colour-table entry, by DIB_RGB_COLORS
// or DIB_PAL_COLORS (indices into the selected palette).
std::array<uint32_t, 256> dib_device_table(const DeviceContext& dc, const DibLayout& layout,
                                           UINT color_use);

// Converts a run of one DIB row, starting at pixel src_x, into count device pixels at out.
class RowConverter {
public:
    RowConverter(const DeviceContext& dc, const DibLayout& layout, UINT color_use);
    void convert(const uint8_t* row, int src_x, int count, uint8_t* out) const;

private:
    void convert_to32(const uint8_t* row, int src_x, int count, uint32_t* out) const;
    template <typename Out>
    void convert_indexed(const uint8_t* row, int src_x, int count, Out* out) const;
    template <typename Out>
    void convert_24(const uint8_t* row, int src_x, int count, Out* out) const;

    int m_bits;
    bool m_wide;  // 32-bit destination
    PixelFormat m_format;
    std::array<uint32_t, 256> m_table{};
    // Two 4-bit pixels of one byte at once.
    std::array<uint64_t, 256> m_pairs32{};
    std::array<uint16_t, 256> m_pairs8{};
    // For 24-bit pixels onto an indexed format: the value of each 15-bit colour.
    const uint8_t* m_inverse = nullptr;
};

// SetDIBitsToDevice on a device context that may have no handle (a bitmap being loaded).
int set_dib_bits(DeviceContext* dc, int dest_x, int dest_y, int width, int height, int src_x,
                 int src_y, UINT start_scan, UINT scan_lines, const void* bits,
                 const BITMAPINFO* info, UINT color_use);

}  // namespace gdi
