// A photo decoded into memory on its way to a JPEG file: 8-bit RGB pixels the right way up, and
// the EXIF payload that dates it. What every reader fills and what they share: the size bound
// checked before any pixel is decoded, transparency drawn over black, the EXIF orientation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vornelix_photos {

struct DecodedPhoto {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;   // width * height pixels of R, G, B, top row first
    std::vector<uint8_t> exif;  // "Exif\0\0" and a TIFF structure, or empty
};

// The JPEG format's own limit on each side.
inline constexpr unsigned long long LARGEST_SIDE = 65500;

// Empty when a photo of that size may be decoded: at least one pixel, no side beyond
// LARGEST_SIDE, at most largest_pixels; else the reason, with the size.
std::string size_problem(unsigned long long width, unsigned long long height,
                         unsigned long long largest_pixels);

// Gives the photo its size and room for its pixels; the size must have passed size_problem.
void make_room(DecodedPhoto& photo, int width, int height);

// One pixel of R, G, B, A (not premultiplied) drawn over black into R, G, B.
inline void over_black(const uint8_t* rgba, uint8_t* rgb)
{
    for (int c = 0; c < 3; ++c) rgb[c] = uint8_t((rgba[c] * rgba[3] + 127) / 255);
}

// Turns the pixels the way an EXIF orientation (1 to 8) says the stored picture is to be
// shown; other values leave them as they are.
void apply_orientation(DecodedPhoto& photo, int orientation);

}  // namespace vornelix_photos
