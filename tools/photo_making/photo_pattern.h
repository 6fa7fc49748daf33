// Photo-like pictures for the project's tools, tests and benchmarks: a sky, a sun, hills with
// textured fields and a little sensor noise, so that JPEG files made of them compress and
// decode as camera photos do. Plain C++: no API types.
#pragma once

#include <cstdint>
#include <vector>

namespace photo_making {

// width x height pixels of R, G, B, top row first; the same seed gives the same picture.
std::vector<uint8_t> PhotoLikePixels(int width, int height, uint32_t seed = 1);

}  // namespace photo_making
