// How a photo is sized for the screen: the decompressor's n/8 scale, the size decoded, and the
// size a small photo is enlarged to.
#pragma once

#include <cstdint>

#include "decode_limits.h"

namespace wimjexp {

struct FitRequest {
    int width = 0;  // the photo as stored in the file
    int height = 0;
    bool turned = false;   // its orientation swaps width and height for display
    int screen_width = 0;  // 0 or less: no screen to fit
    int screen_height = 0;
    bool fit_to_screen = true;  // a photo larger than the screen is reduced to fit it
    bool enlarge = false;       // a photo smaller than the screen is enlarged to fit it
    uint64_t max_enlarged_pixels = MAX_OUTPUT_PIXELS;
};

struct FitPlan {
    int scale_num = 8;  // the decompressor scales by scale_num / 8
    int width = 0;      // the size decoded, in the stored orientation
    int height = 0;
    // The size the turned picture is enlarged to, as shown; 0 x 0 when it keeps its size.
    int enlarged_width = 0;
    int enlarged_height = 0;
};

// A photo larger than the screen (after the turn) gets the largest size that fits it with its
// proportions kept, and the smallest n/8 whose decoded size is at least that. A smaller one,
// when enlarging, is decoded at its size and enlarged to the largest size that fits the screen
// and holds at most max_enlarged_pixels. Any other photo keeps its size at 8/8.
FitPlan plan_fit(const FitRequest& request);

}  // namespace wimjexp
