// Maps the pixels of an RGB picture to the entries of a palette, with Floyd-Steinberg error
// diffusion or to the nearest entry, handing out one row of indices at a time.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "colour.h"
#include "raster.h"

namespace wimjexp {

// The nearest palette entry of each 5-6-5 histogram cell, found the first time it is asked.
class NearestColour {
public:
    explicit NearestColour(const Palette& palette);
    uint8_t index(int r, int g, int b);

private:
    uint8_t search(int r, int g, int b) const;

    const Palette& m_palette;
    std::vector<int16_t> m_cache;  // -1: not yet known
};

// Calls row_done(y, indices) for every row, top first; `indices` holds width entries.
using IndexRowSink = std::function<void(int y, const uint8_t* indices)>;

void reduce_colours(const Raster& rgb, const Palette& palette, bool dither,
                    const IndexRowSink& row_done);

}  // namespace wimjexp
