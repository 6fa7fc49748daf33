// The Orientation tag of an EXIF segment: a TIFF header and the first image directory, read
// with every offset checked against the segment's end.
#include <cstring>

#include "orientation.h"

namespace wimjexp {
namespace {

constexpr uint16_t ORIENTATION_TAG = 0x0112;
constexpr uint16_t TIFF_SHORT = 3;

struct TiffReader {
    const uint8_t* data;
    size_t size;
    bool big_endian;

    // Subtracting from size instead of adding to offset avoids wrap-around with huge file offsets.
    // With size 20 and offset 18, 12 bytes are refused because only 2 remain.
    bool has(size_t offset, size_t bytes) const { return offset <= size && bytes <= size - offset; }
    // Does no bounds check of its own; callers establish the range first with has() or the minimum
    // size test.
    uint16_t u16(size_t at) const
    {
        return big_endian ? uint16_t(data[at] << 8 | data[at + 1])
                          : uint16_t(data[at + 1] << 8 | data[at]);
    }
    uint32_t u32(size_t at) const
    {
        return big_endian ? uint32_t(u16(at)) << 16 | u16(at + 2)
                          : uint32_t(u16(at + 2)) << 16 | u16(at);
    }
};

}  // namespace

int exif_orientation(const uint8_t* data, size_t size)
{
    static const uint8_t EXIF_HEADER[6] = {'E', 'x', 'i', 'f', 0, 0};
    // The 14 bytes cover the EXIF marker and the 8-byte TIFF header, so the reads at offsets 0 to
    // 7 below are in range.
    if (!data || size < 6 + 8 || std::memcmp(data, EXIF_HEADER, 6) != 0) return 1;
    // TIFF offsets count from the byte after the marker, hence the shifted start and reduced size.
    TiffReader tiff{data + 6, size - 6, false};
    if (tiff.data[0] == 'M' && tiff.data[1] == 'M')
        tiff.big_endian = true;
    else if (!(tiff.data[0] == 'I' && tiff.data[1] == 'I'))
        return 1;
    if (tiff.u16(2) != 42) return 1;
    size_t directory = tiff.u32(4);
    if (!tiff.has(directory, 2)) return 1;
    size_t entries = tiff.u16(directory);
    for (size_t i = 0; i < entries; ++i) {
        size_t entry = directory + 2 + 12 * i;
        if (!tiff.has(entry, 12)) return 1;
        if (tiff.u16(entry) != ORIENTATION_TAG) continue;
        if (tiff.u16(entry + 2) != TIFF_SHORT || tiff.u32(entry + 4) < 1) return 1;
        // A SHORT is stored in the first two bytes of the entry's 4-byte value field, in either
        // byte order.
        int value = tiff.u16(entry + 8);
        return value >= 1 && value <= 8 ? value : 1;
    }
    return 1;
}

}  // namespace wimjexp
