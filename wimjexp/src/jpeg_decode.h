// Decoding a JPEG file to a picture sized for the screen: the decompressor's n/8 scaling and
// then area averaging, with the file's EXIF orientation read but not yet applied, and the
// enlargement of a small photo planned but not yet made.
#pragma once

#include <cstdint>

#include "byte_source.h"
#include "raster.h"

namespace wimjexp {

struct DecodeRequest {
    bool grey = false;  // one grey channel, else R, G, B
    int screen_width = 0;
    int screen_height = 0;
    bool fit_to_screen = true;
    bool enlarge = false;
    bool apply_orientation = true;
};

struct DecodedPhoto {
    Raster picture;          // in the orientation stored in the file
    int orientation = 1;     // the EXIF orientation to apply (1 when switched off)
    int enlarged_width = 0;  // the size to enlarge the turned picture to; 0: none
    int enlarged_height = 0;
};

// IMJ_OK, or the library's negative result for why the file did not decode.
int16_t decode_jpeg(ByteSource& source, const DecodeRequest& request, DecodedPhoto& photo);

}  // namespace wimjexp
