// The 16-colour palette's entry 0. A 16-colour display loads a photo's first 16 colours into
// its hardware, and everything drawn in colour 0 (the black around a small photo) takes the
// colour of entry 0: so entry 0 must be black.
#pragma once

#include <cstddef>

#include "colour.h"

namespace wimjexp {

// A colour this close to black in every channel stands for black at entry 0.
inline constexpr int NEAR_BLACK_LEVEL = 32;

// The palette with its darkest near-black colour moved to entry 0; when it has none, pure black
// is put at entry 0, taking the place of one of the two closest colours when the palette is
// full (at most `limit` colours), so that the photo loses the least.
Palette with_black_first(Palette colours, size_t limit);

}  // namespace wimjexp
