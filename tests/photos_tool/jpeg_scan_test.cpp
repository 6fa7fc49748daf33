// The marker walk of JPEG files on small files of bytes: whole, truncated and corrupt files,
// and which APP1 segment is kept as the EXIF one.
#include "walk/jpeg_scan.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "test_support/case_name.h"
#include "test_support/exif_builder.h"
#include "test_support/photo_tree.h"

namespace vornelix_photos {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes segment(uint8_t code, const std::string& payload)
{
    Bytes bytes = {0xFF, code, uint8_t((payload.size() + 2) >> 8), uint8_t(payload.size() + 2)};
    bytes.insert(bytes.end(), payload.begin(), payload.end());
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
const Bytes EXIF = test_support::ExifBuilder(test_support::ExifBuilder::Order::Big).segment();
const Bytes XMP = segment(0xE1, "http://ns.adobe.com/xap/1.0/");
const Bytes FRAME = segment(0xC0, std::string("\x08\0\x01\0\x01\x01\x01\x11\0", 9));
// A scan header and entropy-coded data with a stuffed byte, a restart marker and fill bytes.
const Bytes SCAN = join({segment(0xDA, std::string("\x01\x01\0\0\x3F\0", 6)),
                         {0x12, 0xFF, 0x00, 0x34, 0xFF, 0xD0, 0x56, 0xFF, 0xFF}});

Bytes cut(Bytes bytes, size_t dropped)
{
    bytes.resize(bytes.size() - dropped);
    return bytes;
}

struct ScanCase {
    const char* name;
    Bytes bytes;
    FileKind kind;
    std::string problem;
    bool exif;  // the EXIF segment is kept
};

class JpegScans : public testing::TestWithParam<ScanCase> {};

TEST_P(JpegScans, TellWholeTruncatedAndCorruptFilesApart)
{
    const ScanCase& c = GetParam();
    test_support::TempFolder folder;
    test_support::write_text(folder.path("photo"), std::string(c.bytes.begin(), c.bytes.end()));
    const JpegScan scan = scan_jpeg(folder.path("photo"));
    EXPECT_EQ(scan.kind, c.kind);
    EXPECT_EQ(scan.problem, c.problem);
    EXPECT_EQ(scan.exif, c.exif ? Bytes(EXIF.begin() + 4, EXIF.end()) : Bytes());
}

INSTANTIATE_TEST_SUITE_P(
    Files, JpegScans,
    testing::Values(
        ScanCase{"Whole", join({SOI, EXIF, FRAME, SCAN, EOI}), FileKind::Jpeg, "", true},
        ScanCase{"ExifAfterXmp", join({SOI, XMP, EXIF, FRAME, SCAN, EOI}), FileKind::Jpeg, "",
                 true},
        ScanCase{"CutInsideTheImageData", join({SOI, EXIF, FRAME, SCAN}), FileKind::TruncatedJpeg,
                 "ends inside its image data", true},
        // A segment cut short is not kept, though its first bytes say EXIF.
        ScanCase{"CutInsideTheExifSegment", join({SOI, cut(EXIF, 3)}), FileKind::TruncatedJpeg,
                 "ends inside a segment", false},
        ScanCase{"ImageDataBeforeTheFrame", join({SOI, SCAN, FRAME, EOI}), FileKind::CorruptJpeg,
                 "has image data before its frame header", false},
        ScanCase{"EndBeforeAnyImageData", join({SOI, EXIF, FRAME, EOI}), FileKind::CorruptJpeg,
                 "ends before any image data", true},
        ScanCase{"ImpossibleSegmentLength", join({SOI, {0xFF, 0xE0, 0x00, 0x01}}),
                 FileKind::CorruptJpeg, "has a segment of impossible length", false}),
    test_support::case_name);

}  // namespace
}  // namespace vornelix_photos
