// What the photo conversion's fuzz targets share: a file of one kind through its reader. Besides
// not crashing or hanging: a photo read has the size it says, within the bound, and all its
// pixels; a photo refused says why; an EXIF payload found is in the form the tool's EXIF reader
// takes, and reading it without decoding the photo finds the same.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "convert_to_jpeg.h"
#include "decode_photo.h"
#include "fuzz_input.h"

namespace fuzz {

// Smaller than the tool's bound, so that an input that declares a large photo and holds it
// (a few bytes of a WebP or HEIF file can) decodes quickly.
inline constexpr unsigned long long LARGEST_PIXELS = 1ULL << 22;

inline int convert_input(vornelix_photos::FileKind kind, const uint8_t* data, size_t size)
{
    using namespace vornelix_photos;
    const std::string& path = input_as_file(data, size);
    DecodedPhoto photo;
    const std::string problem = decode_photo(kind, path, LARGEST_PIXELS, photo);
    if (!problem.empty()) return 0;
    check(photo.width > 0 && photo.height > 0);
    check(uint64_t(photo.width) * uint64_t(photo.height) <= LARGEST_PIXELS);
    check(photo.rgb.size() == size_t(photo.width) * size_t(photo.height) * 3);
    check(photo.exif.empty() ||
          (photo.exif.size() >= 10 && std::memcmp(photo.exif.data(), "Exif\0\0", 6) == 0));
    check(photo_exif(kind, path) == photo.exif);
    return 0;
}

}  // namespace fuzz
