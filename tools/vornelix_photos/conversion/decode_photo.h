// The readers behind the conversion, one a format, each on the library made for it (BMP on a
// small reader of our own). Each checks the photo's size against the bound before it decodes
// a pixel, and gives the photo the right way up with its EXIF payload. What the conversion and
// the fuzz targets call.
#pragma once

#include <string>

#include "decoded_photo.h"
#include "walk/photo_kind.h"

namespace vornelix_photos {

// Each: empty on success, else the reason; the photo is then left in no particular state.
std::string read_png(const std::string& path, unsigned long long largest_pixels,
                     DecodedPhoto& photo);
std::string read_heif(const std::string& path, unsigned long long largest_pixels,
                      DecodedPhoto& photo);
std::string read_webp(const std::string& path, unsigned long long largest_pixels,
                      DecodedPhoto& photo);
std::string read_tiff(const std::string& path, unsigned long long largest_pixels,
                      DecodedPhoto& photo);
std::string read_gif(const std::string& path, unsigned long long largest_pixels,
                     DecodedPhoto& photo);
std::string read_bmp(const std::string& path, unsigned long long largest_pixels,
                     DecodedPhoto& photo);

// Whether this machine's libheif has a decoder for the codec of the HEIF file's brands: AV1 for
// an AVIF file, else HEVC.
bool heif_decoder_here(const std::string& path);

// The reader of the kind (HEIC/HEIF and AVIF both through read_heif).
std::string decode_photo(FileKind kind, const std::string& path, unsigned long long largest_pixels,
                         DecodedPhoto& photo);

// The EXIF payload alone, read without decoding any pixel; empty when the file has none or
// cannot be read.
std::vector<uint8_t> heif_exif(const std::string& path);
std::vector<uint8_t> webp_exif(const std::string& path);
std::vector<uint8_t> tiff_exif(const std::string& path);

}  // namespace vornelix_photos
