// How a photo is sized for the screen: the decompressor's n/8 scale and the final size.
#pragma once

namespace wimjexp {

struct FitRequest {
    int width = 0;  // the photo as stored in the file
    int height = 0;
    bool turned = false;   // its orientation swaps width and height for display
    int screen_width = 0;  // 0 or less: no screen to fit
    int screen_height = 0;
    bool fit_to_screen = true;
};

struct FitPlan {
    int scale_num = 8;  // the decompressor scales by scale_num / 8
    int width = 0;      // the final size, in the stored orientation
    int height = 0;
};

// A photo larger than the screen (after the turn) gets the largest size that fits it with its
// proportions kept, and the smallest n/8 whose decoded size is at least that; any other photo
// keeps its size at 8/8.
FitPlan plan_fit(const FitRequest& request);

}  // namespace wimjexp
