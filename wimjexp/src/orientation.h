// The EXIF orientation (1 to 8, as exif::orientation reads it from the photo's EXIF segment)
// applied to a decoded picture.
#pragma once

#include "raster.h"

namespace wimjexp {

// Orientations 5 to 8 turn the picture by a quarter: width and height change places.
inline bool orientation_turns(int orientation)
{
    return orientation >= 5 && orientation <= 8;
}

// The picture as it is meant to be seen: mirrored and turned as the orientation says.
Raster apply_orientation(const Raster& stored, int orientation);

}  // namespace wimjexp
