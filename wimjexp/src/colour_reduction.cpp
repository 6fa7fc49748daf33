// Colour reduction. Floyd-Steinberg runs in a serpentine (each row in the opposite direction of
// the one before), which keeps the diffused error from drifting in one direction; the error is
// carried in sixteenths, in one row of errors that is read for this row and rewritten for the
// next as the scan passes, and the corrected colour is clamped to 0..255.
#include "colour_reduction.h"

#include <algorithm>
#include <climits>

#include "median_cut.h"

namespace wimjexp {

NearestColour::NearestColour(const Palette& palette)
    : m_palette(palette), m_cache(HISTOGRAM_CELLS, -1)
{
}

uint8_t NearestColour::index(int r, int g, int b)
{
    int16_t& known = m_cache[histogram_cell(r, g, b)];
    if (known < 0) known = search(r, g, b);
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

// 0..255 for corrected values from -255 to 510 (an error never exceeds 255 either way).
struct ClampTable {
    uint8_t values[768];
    ClampTable()
    {
        for (int i = 0; i < 768; ++i) values[i] = uint8_t(std::clamp(i - 256, 0, 255));
    }
    uint8_t operator()(int v) const { return values[v + 256]; }
};

// One row in one direction. `errors` holds, per pixel and channel, the sixteenths of error that
// the row above left for this row; each entry is replaced by what this row leaves for the next
// once the pixel ahead of it no longer needs it.
template <int STEP>
void dither_row(const uint8_t* row, int width, const Palette& palette, NearestColour& nearest,
                int* errors, uint8_t* indices)
{
    static const ClampTable clamp;
    int ahead[3] = {0, 0, 0};       // 7/16 of the last pixel's error, for this pixel
    int behind[3] = {0, 0, 0};      // what the pixel behind will get from below: 5 + 1
    int below_next[3] = {0, 0, 0};  // the 1/16 that the pixel below-ahead gets
    int x = STEP > 0 ? 0 : width - 1;
    for (int n = 0; n < width; ++n, x += STEP) {
        int* here = errors + 3 * (x + 1);
        const uint8_t* p = row + 3 * x;
        int value[3];
        for (int c = 0; c < 3; ++c) value[c] = clamp(p[c] + ((ahead[c] + here[c] + 8) >> 4));
        const uint8_t chosen = nearest.index(value[0], value[1], value[2]);
        indices[x] = chosen;
        const Colour& got = palette[chosen];
        const int error[3] = {value[0] - got.r, value[1] - got.g, value[2] - got.b};
        int* back = here - 3 * STEP;
        for (int c = 0; c < 3; ++c) {
            back[c] = behind[c] + 3 * error[c];
            behind[c] = below_next[c] + 5 * error[c];
            below_next[c] = error[c];
            ahead[c] = 7 * error[c];
        }
    }
    int* last = errors + 3 * (x + 1 - STEP);
    int* past = errors + 3 * (x + 1);
    for (int c = 0; c < 3; ++c) {
        last[c] = behind[c];
        past[c] = below_next[c];
    }
}

void dithered_rows(const Raster& rgb, const Palette& palette, NearestColour& nearest,
                   std::vector<uint8_t>& indices, const IndexRowSink& row_done)
{
    const int w = rgb.width;
    // One spare pixel at each end takes the error that would fall off the row.
    std::vector<int> errors(size_t(w + 2) * 3, 0);
    for (int y = 0; y < rgb.height; ++y) {
        if (y % 2 == 0)
            dither_row<1>(rgb.row(y), w, palette, nearest, errors.data(), indices.data());
        else
            dither_row<-1>(rgb.row(y), w, palette, nearest, errors.data(), indices.data());
        row_done(y, indices.data());
        // The spare pixels' errors fall off the picture.
        for (int c = 0; c < 3; ++c) errors[size_t(c)] = errors[size_t(w + 1) * 3 + c] = 0;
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
