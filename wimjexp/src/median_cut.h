// An optimised palette for a photo: its colours counted in a 5-6-5 bit histogram, then the
// populated cells cut at the median, box by box, until there are as many boxes as colours.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "colour.h"
#include "raster.h"

namespace wimjexp {

// The histogram cell of a colour: 5 bits of red, 6 of green, 5 of blue.
inline uint32_t histogram_cell(int r, int g, int b)
{
    return uint32_t(r >> 3) << 11 | uint32_t(g >> 2) << 5 | uint32_t(b >> 3);
}
inline constexpr size_t HISTOGRAM_CELLS = 1 << 16;

class ColourHistogram {
public:
    ColourHistogram() : m_counts(HISTOGRAM_CELLS) {}
    void add(int r, int g, int b) { ++m_counts[histogram_cell(r, g, b)]; }
    // Every pixel of an RGB raster.
    void add_all(const Raster& rgb);
    const std::vector<uint32_t>& counts() const { return m_counts; }

private:
    std::vector<uint32_t> m_counts;
};

// At most `count` colours for the histogram's pixels; fewer when it has fewer distinct cells.
Palette median_cut(const ColourHistogram& histogram, int count);

// A palette of up to 256 whose first 16 entries are the best 16 on their own (the palette a
// 16-colour display gets), followed by up to 240 that refine them.
Palette median_cut_256_led_by_16(const ColourHistogram& histogram);

}  // namespace wimjexp
