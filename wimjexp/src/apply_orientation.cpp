// The eight EXIF orientations applied to a picture: each output pixel is read from the stored
// position that the orientation names.
#include <cstring>

#include "orientation.h"

namespace wimjexp {

// Expects an orientation from 1 to 8 and returns a new raster, leaving the stored one untouched.
// The loops run over the output, so each shown pixel is written exactly once.
Raster apply_orientation(const Raster& stored, int orientation)
{
    const int w = stored.width;
    const int h = stored.height;
    const int c = stored.channels;
    const bool turns = orientation_turns(orientation);
    // Orientations that swap the axes also swap the sides; the bounds of sx and sy below depend on
    // this matching the switch.
    Raster shown(turns ? h : w, turns ? w : h, c);
    for (int y = 0; y < shown.height; ++y) {
        uint8_t* out = shown.row(y);
        for (int x = 0; x < shown.width; ++x) {
            int sx = x;
            int sy = y;
            switch (orientation) {
                case 2:
                    sx = w - 1 - x;
                    break;
                case 3:
                    sx = w - 1 - x;
                    sy = h - 1 - y;
                    break;
                case 4:
                    sy = h - 1 - y;
                    break;
                case 5:
                    sx = y;
                    sy = x;
                    break;
                // With a stored 4 x 3 picture the output is 3 x 4: shown (0, 0) reads stored (0,
                // 2), the bottom left, and shown (2, 0) reads stored (0, 0).
                case 6:
                    sx = y;
                    sy = h - 1 - x;
                    break;
                case 7:
                    sx = w - 1 - y;
                    sy = h - 1 - x;
                    break;
                case 8:
                    sx = w - 1 - y;
                    sy = x;
                    break;
                default:
                    break;
            }
            // Copying c bytes per pixel lets the same loop serve grey and RGB pictures.
            std::memcpy(out + size_t(x) * c, stored.row(sy) + size_t(sx) * c, size_t(c));
        }
    }
    return shown;
}

}  // namespace wimjexp
