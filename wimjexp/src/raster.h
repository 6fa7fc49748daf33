// A decoded picture inside the library: rows top first, 1 (grey) or 3 (R, G, B) bytes a pixel,
// no padding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace wimjexp {

struct Raster {
    int width = 0;
    int height = 0;
    int channels = 0;
    std::vector<uint8_t> pixels;

    Raster() = default;
    Raster(int w, int h, int c) : width(w), height(h), channels(c), pixels(size_t(w) * h * c) {}

    size_t stride() const { return size_t(width) * channels; }
    uint8_t* row(int y) { return pixels.data() + stride() * y; }
    const uint8_t* row(int y) const { return pixels.data() + stride() * y; }
};

}  // namespace wimjexp
