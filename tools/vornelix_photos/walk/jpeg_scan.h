// A JPEG file read for what the tool needs of it: whether it is whole, truncated or corrupt, and
// its EXIF segment. Its markers are read up to the image data and its last bytes for its end
// marker, so that a library is not read through; the image data is stepped through only when
// the end marker is not among the last bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "walk/photo_kind.h"

namespace vornelix_photos {

// The last bytes of a file looked through for its end marker. Cameras and editors put little
// behind it: a few hundred bytes of their own records, or padding to a block of the card's, all
// within a page of the disk; a file with more behind it (a phone's video appended to its photo)
// is read through to the end of its image data instead.
inline constexpr size_t JPEG_TAIL_SIZE = 4096;

struct JpegScan {
    FileKind kind = FileKind::CorruptJpeg;  // Jpeg when the file is whole
    std::vector<uint8_t> exif;              // the first "Exif" APP1 payload, or empty
    std::string problem;                    // what is wrong, when it is not whole
};

// Reads the file at path; a file that cannot be read gives FileKind::Unreadable.
JpegScan scan_jpeg(const std::string& path);

// The same of a file open for reading, which stays open.
JpegScan scan_jpeg_file(int fd);

}  // namespace vornelix_photos
