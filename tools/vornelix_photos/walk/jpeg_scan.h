// A JPEG file read marker by marker to its end: whole, truncated or corrupt, and its EXIF
// segment. The entropy-coded data is stepped through without decoding it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "walk/photo_kind.h"

namespace vornelix_photos {

struct JpegScan {
    FileKind kind = FileKind::CorruptJpeg;  // Jpeg when the file is whole
    std::vector<uint8_t> exif;              // the first "Exif" APP1 payload, or empty
    std::string problem;                    // what is wrong, when it is not whole
};

// Reads the file at path; a file that cannot be read gives FileKind::Unreadable.
JpegScan scan_jpeg(const std::string& path);

}  // namespace vornelix_photos
