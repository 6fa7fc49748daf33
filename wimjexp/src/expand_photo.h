// The library's work behind IMAGE_EXPAND_MEM, with the screen and the library's settings given
// as arguments rather than asked of the platform: what tests, benchmarks and the fuzz target
// call.
#pragma once

#include "win16/gdi.h"

namespace wimjexp {

struct ExpandEnvironment {
    int screen_width = 0;  // 0 or less: no screen to fit
    int screen_height = 0;
    bool fit_to_screen = true;
    bool apply_orientation = true;
    bool enlarge_photos = false;
};

// IMAGE_EXPAND_MEM's contract, less the reserved arguments.
int16_t expand_photo(LPCSTR path, HGLOBAL* image, LOGPALETTE* palette, DWORD options,
                     const ExpandEnvironment& environment);

// The environment of the running platform: the screen's size and the [WIMJEXP] settings.
ExpandEnvironment platform_environment();

}  // namespace wimjexp
