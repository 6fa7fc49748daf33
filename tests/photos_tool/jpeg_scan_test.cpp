// The marker walk of JPEG files on small files of bytes: whole, truncated and corrupt files,
// what lies behind the end marker, which APP1 segment is kept as the EXIF one, and how little of
// a whole file is read.
#include "walk/jpeg_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "test_support/case_name.h"
#include "test_support/exif_builder.h"
#include "test_support/photo_tree.h"

namespace vornelix_photos {
namespace {

using Bytes = std::vector<uint8_t>;

// Made at its size at once: an insert of an empty payload into a vector of four bytes has g++ 12
// warn of a copy out of bounds that never happens.
Bytes segment(uint8_t code, const std::string& payload)
{
    Bytes bytes(4 + payload.size());
    bytes[0] = 0xFF;
    bytes[1] = code;
    bytes[2] = uint8_t((payload.size() + 2) >> 8);
    bytes[3] = uint8_t(payload.size() + 2);
    std::copy(payload.begin(), payload.end(), bytes.begin() + 4);
    return bytes;
}

Bytes join(const std::vector<Bytes>& parts)
{
    Bytes bytes;
    for (const Bytes& part : parts) bytes.insert(bytes.end(), part.begin(), part.end());
    return bytes;
}

const Bytes SOI = {0xFF, 0xD8};
const Bytes EOI = {0xFF, 0xD9};
const Bytes EXIF_PAYLOAD =
    test_support::ExifBuilder(test_support::ExifBuilder::Order::Big).payload();
const Bytes EXIF = segment(0xE1, std::string(EXIF_PAYLOAD.begin(), EXIF_PAYLOAD.end()));
// A camera's EXIF segment carries a thumbnail: a JPEG file of its own, with its own end marker.
const Bytes THUMBNAIL_PAYLOAD = join({EXIF_PAYLOAD, {0xFF, 0xD8, 0xFF, 0xDA, 0x12, 0xFF, 0xD9}});
const Bytes EXIF_WITH_THUMBNAIL =
    segment(0xE1, std::string(THUMBNAIL_PAYLOAD.begin(), THUMBNAIL_PAYLOAD.end()));
const Bytes ICC = segment(0xE2, "ICC_PROFILE" + std::string(200, '\x40'));
const Bytes XMP = segment(0xE1, "http://ns.adobe.com/xap/1.0/");
const Bytes FRAME = segment(0xC0, std::string("\x08\0\x01\0\x01\x01\x01\x11\0", 9));
// A scan header and entropy-coded data with a stuffed byte, a restart marker and fill bytes.
const Bytes SCAN_HEADER = segment(0xDA, std::string("\x01\x01\0\0\x3F\0", 6));
const Bytes SCAN = join({SCAN_HEADER, {0x12, 0xFF, 0x00, 0x34, 0xFF, 0xD0, 0x56, 0xFF, 0xFF}});
const Bytes TABLES = segment(0xC4, std::string(20, '\x01'));

// A scan whose entropy-coded data is longer than the tail looked through for the end marker.
Bytes long_scan(size_t length)
{
    Bytes bytes = SCAN_HEADER;
    for (size_t i = 0; bytes.size() < SCAN_HEADER.size() + length; ++i)
        bytes.insert(bytes.end(), {uint8_t(i), 0xFF, 0x00, 0x56});
    return bytes;
}

const Bytes LONG_SCAN = long_scan(3 * JPEG_TAIL_SIZE);

Bytes cut(Bytes bytes, size_t dropped)
{
    bytes.resize(bytes.size() - dropped);
    return bytes;
}

// What some cameras write behind the end marker: records of their own, then padding.
Bytes trailer(size_t padding)
{
    return join({{'S', 'E', 'F', 'H', 0x01, 0x00}, Bytes(padding, 0x00), {'S', 'E', 'F', 'T'}});
}

struct ScanCase {
    const char* name;
    Bytes bytes;
    FileKind kind;
    std::string problem;
    Bytes exif;  // the payload kept as the EXIF one
};

void PrintTo(const ScanCase& c, std::ostream* out)
{
    *out << c.name;
}

class JpegScans : public testing::TestWithParam<ScanCase> {};

TEST_P(JpegScans, TellWholeTruncatedAndCorruptFilesApart)
{
    const ScanCase& c = GetParam();
    test_support::TempFolder folder;
    test_support::write_text(folder.path("photo"), std::string(c.bytes.begin(), c.bytes.end()));
    const JpegScan scan = scan_jpeg(folder.path("photo"));
    EXPECT_EQ(scan.kind, c.kind);
    EXPECT_EQ(scan.problem, c.problem);
    EXPECT_EQ(scan.exif, c.exif);
}

INSTANTIATE_TEST_SUITE_P(
    Files, JpegScans,
    testing::Values(
        ScanCase{"Whole", join({SOI, EXIF, FRAME, SCAN, EOI}), FileKind::Jpeg, "", EXIF_PAYLOAD},
        // An APP1 segment with an empty payload, read into an empty buffer.
        ScanCase{"EmptyFirstApp1Segment", join({SOI, segment(0xE1, ""), EXIF, FRAME, SCAN, EOI}),
                 FileKind::Jpeg, "", EXIF_PAYLOAD},
        ScanCase{"ExifAfterXmp", join({SOI, XMP, EXIF, FRAME, SCAN, EOI}), FileKind::Jpeg, "",
                 EXIF_PAYLOAD},
        ScanCase{"WholeWithLongImageData", join({SOI, ICC, EXIF, FRAME, LONG_SCAN, EOI}),
                 FileKind::Jpeg, "", EXIF_PAYLOAD},
        ScanCase{"RecordsBehindTheEnd", join({SOI, EXIF, FRAME, LONG_SCAN, EOI, trailer(200)}),
                 FileKind::Jpeg, "", EXIF_PAYLOAD},
        // More behind the end marker than the tail holds: read through to find it.
        ScanCase{"MoreBehindTheEndThanTheTail",
                 join({SOI, EXIF, FRAME, LONG_SCAN, EOI, trailer(2 * JPEG_TAIL_SIZE)}),
                 FileKind::Jpeg, "", EXIF_PAYLOAD},
        ScanCase{"CutInsideTheImageData", join({SOI, EXIF, FRAME, SCAN}), FileKind::TruncatedJpeg,
                 "ends inside its image data", EXIF_PAYLOAD},
        ScanCase{"CutInsideLongImageData", join({SOI, EXIF, FRAME, LONG_SCAN}),
                 FileKind::TruncatedJpeg, "ends inside its image data", EXIF_PAYLOAD},
        ScanCase{"CutInsideTheSecondScan",
                 join({SOI, FRAME, LONG_SCAN, TABLES, LONG_SCAN}),
                 FileKind::TruncatedJpeg,
                 "ends inside its image data",
                 {}},
        // The thumbnail's end marker lies among the last bytes of the file, but before its scan.
        ScanCase{"CutBehindAThumbnailsEnd", join({SOI, EXIF_WITH_THUMBNAIL, FRAME, SCAN}),
                 FileKind::TruncatedJpeg, "ends inside its image data", THUMBNAIL_PAYLOAD},
        // A segment cut short is not kept, though its first bytes say EXIF.
        ScanCase{"CutInsideTheExifSegment",
                 join({SOI, cut(EXIF, 3)}),
                 FileKind::TruncatedJpeg,
                 "ends inside a segment",
                 {}},
        ScanCase{"CutInsideASkippedSegment", join({SOI, EXIF, cut(ICC, 3)}),
                 FileKind::TruncatedJpeg, "ends inside a segment", EXIF_PAYLOAD},
        ScanCase{"ImageDataBeforeTheFrame",
                 join({SOI, SCAN, FRAME, EOI}),
                 FileKind::CorruptJpeg,
                 "has image data before its frame header",
                 {}},
        ScanCase{"EndBeforeAnyImageData", join({SOI, EXIF, FRAME, EOI}), FileKind::CorruptJpeg,
                 "ends before any image data", EXIF_PAYLOAD},
        ScanCase{"ImpossibleSegmentLength",
                 join({SOI, {0xFF, 0xE0, 0x00, 0x01}}),
                 FileKind::CorruptJpeg,
                 "has a segment of impossible length",
                 {}}),
    test_support::case_name);

// The bytes this process has read so far, by its count in /proc.
uint64_t bytes_read()
{
    std::ifstream io("/proc/self/io");
    std::string field;
    uint64_t value = 0;
    while (io >> field >> value)
        if (field == "rchar:") return value;
    return 0;
}

TEST(JpegScan, ReadsTheSegmentsAndTheTailOfAWholeFileAlone)
{
    test_support::TempFolder folder;
    const Bytes photo = join({SOI, EXIF, ICC, FRAME, long_scan(4 << 20), EOI});
    test_support::write_text(folder.path("photo"), std::string(photo.begin(), photo.end()));
    const uint64_t before = bytes_read();
    EXPECT_EQ(scan_jpeg(folder.path("photo")).kind, FileKind::Jpeg);
    EXPECT_LT(bytes_read() - before, 4 * JPEG_TAIL_SIZE);
}

}  // namespace
}  // namespace vornelix_photos
