// An opaque canvas turned into a Windows bitmap file of 8 bits a pixel with a 256-entry colour
// table: the form in which the module carries its bitmap resources.
#pragma once

#include <cstdint>
#include <vector>

#include "canvas.h"

namespace art {

// At most 256 colours: the canvas's own when it has no more, otherwise the averages of boxes
// of a coarser colour grid, each pixel mapped to the nearest entry. Unused entries are black.
struct IndexedImage {
    int width = 0, height = 0;
    std::vector<uint32_t> palette;  // 256 entries, 0xFFRRGGBB
    std::vector<uint8_t> indices;   // top row first
};

IndexedImage quantise(const Canvas& canvas);

// The bytes of the bitmap file: file header, 40-byte info header, the colour table in blue,
// green, red, reserved order, then the rows bottom-up, each padded to 4 bytes.
std::vector<uint8_t> bitmap_file(const IndexedImage& image);

}  // namespace art
