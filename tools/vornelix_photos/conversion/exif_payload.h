// EXIF payloads in the one form that the tool's EXIF reader (photo_date.h) takes: "Exif\0\0"
// and a TIFF structure, as a JPEG file's APP1 segment holds it. Each photo format keeps its EXIF
// another way; these make that form of each, and read the orientation a payload gives.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace vornelix_photos {

// A TIFF structure, with or without "Exif\0\0" before it (a WebP file's EXIF chunk holds either).
// Empty when the bytes do not start as a TIFF structure.
std::vector<uint8_t> exif_from_tiff(std::span<const uint8_t> bytes);

// A HEIF file's EXIF item: a 4-byte big-endian offset, then that many bytes before the TIFF
// structure. Empty when the offset points outside the item or at no TIFF structure.
std::vector<uint8_t> exif_from_heif_item(std::span<const uint8_t> item);

// A payload holding the two dates a TIFF file's own directories gave (DateTime in the first
// directory, DateTimeOriginal in its EXIF directory), each left out when null.
std::vector<uint8_t> exif_with_dates(const char* date_time, const char* original);

// The Orientation of the payload's first directory, 1 to 8; 1 when it has none or no valid one.
int exif_orientation(std::span<const uint8_t> exif);

}  // namespace vornelix_photos
