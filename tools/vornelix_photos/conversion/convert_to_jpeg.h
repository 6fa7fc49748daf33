// PNG, HEIC/HEIF, AVIF, WebP, TIFF, GIF and BMP files made into JPEG files that the saver can
// show: quality 92, transparent parts over black (the saver's background), the photo turned the
// right way up in its pixels (the JPEG file carries no orientation that would turn it again), at
// most 100 million pixels, far above any camera's, refused before anything is decoded.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "walk/photo_kind.h"

namespace vornelix_photos {

inline constexpr int CONVERTED_QUALITY = 92;
inline constexpr unsigned long long LARGEST_PIXELS = 100'000'000ULL;

struct ConvertedPhoto {
    int width = 0;  // of the JPEG file written
    int height = 0;
    // The photo's EXIF payload in the form exif_date (photo_date.h) reads: "Exif\0\0" and a
    // TIFF structure; empty when the photo has none (PNG, GIF and BMP files never do).
    std::vector<uint8_t> exif;
    // On failure: true when the photo was read and only its JPEG file could not be written, a
    // fault of the folder written to rather than of the photo.
    bool unwritten = false;
};

// Whether convert_to_jpeg takes files of the kind.
bool is_convertible(FileKind kind);

// Decodes the file `from` of the kind and writes it to `to` as a JPEG file. Empty on success,
// with info filled; else the reason, info.unwritten set as it says, and no file left at `to`.
std::string convert_to_jpeg(FileKind kind, const std::string& from, const std::string& to,
                            ConvertedPhoto& info);

// The file's EXIF payload (as ConvertedPhoto::exif), read without decoding the photo, so that
// photos can be dated before any is converted; empty when it has none or cannot be read.
std::vector<uint8_t> photo_exif(FileKind kind, const std::string& path);

// Whether this machine can decode the file of a kind that is converted: false only for a HEIC/HEIF
// or AVIF file whose codec this machine's libheif has no decoder for.
bool decodes_here(FileKind kind, const std::string& path);

// The kinds this machine's libheif has no decoder for, as a usage text names them ("HEIC/HEIF
// (HEVC)", "AVIF (AV1)"): empty when it decodes both.
std::vector<std::string> missing_heif_decoders();

}  // namespace vornelix_photos
