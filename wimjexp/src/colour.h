// Colours of the library's palettes and the distance that compares them.
#pragma once

#include <cstdint>
#include <vector>

namespace wimjexp {

struct Colour {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    bool operator==(const Colour&) const = default;
};

using Palette = std::vector<Colour>;

// Squared distance weighted for the eye's sensitivity: green most, blue least.
inline int colour_distance(int r1, int g1, int b1, const Colour& c)
{
    int dr = r1 - c.r;
    int dg = g1 - c.g;
    int db = b1 - c.b;
    return 2 * dr * dr + 4 * dg * dg + db * db;
}

// The 16 colours of the standard VGA palette, in its hardware order.
const Palette& vga_palette();
// A palette of 256 without looking at the photo: the 16 VGA colours, a 6 x 6 x 6 colour cube
// and 24 evenly spread greys.
const Palette& fixed_palette_256();

}  // namespace wimjexp
