// Enlarging a picture to a larger size with a smooth filter.
#pragma once

#include "raster.h"

namespace wimjexp {

// The picture at width x height (each at least the picture's own), drawn with a separable
// Catmull-Rom cubic: along each axis an output pixel blends the four source pixels nearest its
// centre, the edge pixels repeated beyond the edges. A flat colour stays flat and an axis that
// keeps its size passes through unchanged.
Raster enlarge(const Raster& picture, int width, int height);

}  // namespace wimjexp
