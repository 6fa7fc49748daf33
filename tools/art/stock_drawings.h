// The platform's stock icons and cursors, 32 x 32, in the look of the 1992 system: the sixteen
// VGA colours, hard edges, black outlines and a grey shadow under the round icons.
#pragma once

#include <vector>

#include "drawing.h"

namespace art {

// In the order of the stock art header: the application, hand, exclamation, question and
// asterisk icons, then the arrow, wait and I-beam cursors.
std::vector<Drawing> stock_drawings();

}  // namespace art
