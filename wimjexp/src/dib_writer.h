// The decoded picture as the library hands it back: a packed DIB in a global memory block and
// a LOGPALETTE in the caller's buffer.
#pragma once

#include "raster.h"
#include "win16/gdi.h"

namespace wimjexp {

struct DibFormat {
    int depth = 0;  // one of the IMJ_DEPTH_ codes
    bool dither = false;
    bool optimised_palette = false;
};

// A grey picture for IMJ_DEPTH_GRAY, an RGB one for the others. IMJ_OK with *image set, or
// IMJ_ERR_NO_MEMORY with nothing allocated and *image unchanged. The palette is written (when
// not NULL) only on success.
int16_t write_dib(const Raster& picture, const DibFormat& format, HGLOBAL* image,
                  LOGPALETTE* palette);

}  // namespace wimjexp
