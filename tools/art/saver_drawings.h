// The saver's own pictures: the loading bitmap shown on the blue screen while the first photo
// decodes, and the module's icon.
#pragma once

#include "drawing.h"

namespace art {

// 164 x 72: the name as a logo on the loading screen's blue, above a white band with a line
// saying that the screen saver is loading.
Drawing loading_bitmap();
// 32 x 32: a calendar sheet with a landscape photo on it.
Drawing saver_icon();

}  // namespace art
