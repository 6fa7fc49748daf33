// The Orientation tag read from EXIF segments of both byte orders, and damaged ones ignored.
#include <gtest/gtest.h>

#include <vector>

#include "orientation.h"
#include "test_support/case_name.h"

namespace wimjexp {
namespace {

// "Exif\0\0", a TIFF header of the byte order, and a first directory at `directory` holding
// the given tag, type, count and value.
std::vector<uint8_t> segment(bool big_endian, uint16_t tag, uint16_t type, uint32_t count,
                             uint16_t value, uint32_t directory = 8, uint16_t entries = 1)
{
    // The result is 44 bytes: 6 of prefix, an 8-byte TIFF header, the entry count, two entries of
    // 12 bytes and 4 zero bytes for "no next directory".
    std::vector<uint8_t> s = {'E', 'x', 'i', 'f', 0, 0};
    auto u16 = [&](uint16_t v) {
        if (big_endian) {
            s.push_back(uint8_t(v >> 8));
            s.push_back(uint8_t(v));
        } else {
            s.push_back(uint8_t(v));
            s.push_back(uint8_t(v >> 8));
        }
    };
    // The byte order applies to the halves as well: 4000 becomes A0 0F 00 00 in little-endian and
    // 00 00 0F A0 in big-endian order.
    auto u32 = [&](uint32_t v) {
        if (big_endian) {
            u16(uint16_t(v >> 16));
            u16(uint16_t(v));
        } else {
            u16(uint16_t(v));
            u16(uint16_t(v >> 16));
        }
    };
    s.push_back(big_endian ? 'M' : 'I');
    s.push_back(big_endian ? 'M' : 'I');
    u16(42);
    // Counted from the byte order letters, not from "Exif", so 8 means straight after the header.
    // Another value only changes this field; the directory itself stays in place.
    u32(directory);
    u16(entries);
    u16(0x0100);  // an image-width entry first, as cameras write
    u16(4);
    u32(1);
    u32(4000);
    u16(tag);
    u16(type);
    u32(count);
    u16(value);
    // A short value fills the first two bytes of the four-byte field in both byte orders.
    u16(0);
    u32(0);
    return s;
}

struct ExifCase {
    const char* name;
    std::vector<uint8_t> data;
    int expected;
};

void PrintTo(const ExifCase& c, std::ostream* out)
{
    *out << c.name;
}

class ExifOrientation : public testing::TestWithParam<ExifCase> {};

TEST_P(ExifOrientation, IsReadOrDefaultsToUpright)
{
    const ExifCase& c = GetParam();
    // For the Empty case the size is 0 and the pointer may be null, so the size has to be checked
    // before any read.
    EXPECT_EQ(exif_orientation(c.data.data(), c.data.size()), c.expected);
}

std::vector<uint8_t> cut(std::vector<uint8_t> data, size_t size)
{
    data.resize(size);
    return data;
}

// An expected 1 means upright. EntryCutOff keeps 30 bytes, and as the second entry starts at 28,
// only its tag is left. WrongType would still read as 6, so the type itself must be checked. With
// 60000 entries claimed, the tag is found in the second, before the data runs out.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExifOrientation,
    testing::Values(
        ExifCase{"LittleEndian", segment(false, 0x0112, 3, 1, 6, 8, 2), 6},
        ExifCase{"BigEndian", segment(true, 0x0112, 3, 1, 8, 8, 2), 8},
        ExifCase{"NoOrientationTag", segment(false, 0x0131, 3, 1, 6, 8, 2), 1},
        ExifCase{"ValueOutOfRange", segment(false, 0x0112, 3, 1, 9, 8, 2), 1},
        ExifCase{"WrongType", segment(false, 0x0112, 4, 1, 6, 8, 2), 1},
        ExifCase{"DirectoryPastTheEnd", segment(false, 0x0112, 3, 1, 6, 4000, 2), 1},
        ExifCase{"MoreEntriesThanTheSegmentHolds", segment(false, 0x0112, 3, 1, 6, 8, 60000), 6},
        ExifCase{"EntryCutOff", cut(segment(false, 0x0112, 3, 1, 6, 8, 2), 30), 1},
        ExifCase{"NotExif", std::vector<uint8_t>{'h', 't', 't', 'p', ':', '/', '/', 'n', 's'}, 1},
        ExifCase{"Empty", std::vector<uint8_t>{}, 1}),
    test_support::case_name);

}  // namespace
}  // namespace wimjexp
