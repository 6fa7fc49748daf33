// Colour reduction. Floyd-Steinberg runs in a serpentine (each row in the opposite direction of
// the one before), which keeps the diffused error from drifting in one direction; the error is
// carried in sixteenths and the corrected colour clamped to 0..255.
#include "wimjexp/colour_reduction.h"

#include <algorithm>
#include <climits>

#include "wimjexp/median_cut.h"

namespace wimjexp {

NearestColour::NearestColour(const Palette& palette)
    : m_palette(palette), m_cache(HISTOGRAM_CELLS, -1)
{
}

uint8_t NearestColour::index(int r, int g, int b)
{
    int16_t& known = m_cache[histogram_cell(r, g, b)];
    if (known < 0)
        known = search(r, g, b);
    return uint8_t(known);
}

uint8_t NearestColour::search(int r, int g, int b) const
{
    // The cell's centre stands for every colour of the cell.
    r = (r & ~7) | 4;
    g = (g & ~3) | 2;
    b = (b & ~7) | 4;
    int best = 0;
    int best_distance = INT_MAX;
    for (size_t i = 0; i < m_palette.size(); ++i) {
        int d = colour_distance(r, g, b, m_palette[i]);
        if (d < best_distance) {
            best_distance = d;
            best = int(i);
        }
    }
    return uint8_t(best);
}

namespace {

void nearest_rows(const Raster& rgb, NearestColour& nearest, std::vector<uint8_t>& indices,
                  const IndexRowSink& row_done)
{
    for (int y = 0; y < rgb.height; ++y) {
        const uint8_t* p = rgb.row(y);
        for (int x = 0; x < rgb.width; ++x, p += 3)
            indices[size_t(x)] = nearest.index(p[0], p[1], p[2]);
        row_done(y, indices.data());
    }
}

void dithered_rows(const Raster& rgb, const Palette& palette, NearestColour& nearest,
                   std::vector<uint8_t>& indices, const IndexRowSink& row_done)
{
    const int w = rgb.width;
    // Errors of this row and the next, in sixteenths, with one spare pixel at each end.
    std::vector<int> here(size_t(w + 2) * 3, 0);
    std::vector<int> below(here.size(), 0);
    for (int y = 0; y < rgb.height; ++y) {
        const uint8_t* row = rgb.row(y);
        const bool forward = y % 2 == 0;
        const int step = forward ? 1 : -1;
        int x = forward ? 0 : w - 1;
        for (int n = 0; n < w; ++n, x += step) {
            const size_t at = size_t(x + 1) * 3;
            int value[3];
            for (int c = 0; c < 3; ++c)
                value[c] = std::clamp(row[size_t(x) * 3 + c] + ((here[at + c] + 8) >> 4), 0, 255);
            const uint8_t chosen = nearest.index(value[0], value[1], value[2]);
            indices[size_t(x)] = chosen;
            const Colour& got = palette[chosen];
            const int error[3] = {value[0] - got.r, value[1] - got.g, value[2] - got.b};
            const size_t ahead = at + size_t(3 * step);
            const size_t behind = at - size_t(3 * step);
            for (int c = 0; c < 3; ++c) {
                here[ahead + c] += error[c] * 7;
                below[behind + c] += error[c] * 3;
                below[at + c] += error[c] * 5;
                below[ahead + c] += error[c];
            }
        }
        row_done(y, indices.data());
        std::swap(here, below);
        std::fill(below.begin(), below.end(), 0);
    }
}

}  // namespace

void reduce_colours(const Raster& rgb, const Palette& palette, bool dither,
                    const IndexRowSink& row_done)
{
    NearestColour nearest(palette);
    std::vector<uint8_t> indices(size_t(rgb.width));
    if (dither)
        dithered_rows(rgb, palette, nearest, indices, row_done);
    else
        nearest_rows(rgb, nearest, indices, row_done);
}

}  // namespace wimjexp
