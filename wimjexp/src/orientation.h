// EXIF orientation: read from an APP1 segment, and applied to a decoded picture.
#pragma once

#include <cstddef>
#include <cstdint>

#include "raster.h"

namespace wimjexp {

// The Orientation tag (1 to 8) of an APP1 segment's data ("Exif\0\0" and a TIFF directory);
// 1 when the segment has none or is damaged.
int exif_orientation(const uint8_t* data, size_t size);

// Orientations 5 to 8 turn the picture by a quarter: width and height change places.
inline bool orientation_turns(int orientation)
{
    return orientation >= 5 && orientation <= 8;
}

// The picture as it is meant to be seen: mirrored and turned as the orientation says.
Raster apply_orientation(const Raster& stored, int orientation);

}  // namespace wimjexp
