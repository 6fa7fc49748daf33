// The optimised palette and the mapping of pixels to it.
#include "colour_reduction.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "median_cut.h"

namespace wimjexp {
namespace {

// Builds palettes from colour histograms and maps raster pixels to palette indices, judging both
// on small pictures made in memory. A picture is added to a ColourHistogram, median_cut or
// median_cut_256_led_by_16 turns that into a Palette, and reduce_colours hands rows of indices to
// a callback in which the tests count or measure them. Palette quality is judged by comparing mean
// errors on the same picture, so the tests hold no exact pixels for the gradient.
Raster flat(int w, int h, Colour c)
{
    Raster r(w, h, 3);
    for (size_t i = 0; i < r.pixels.size(); i += 3)
        r.pixels[i] = c.r, r.pixels[i + 1] = c.g, r.pixels[i + 2] = c.b;
    return r;
}

// Colours that lie at the centres of their histogram cells come back exactly.
const Colour RED = {252, 2, 4};
const Colour GREEN = {4, 254, 4};
const Colour BLUE = {4, 2, 252};

Raster three_stripes()
{
    Raster r(30, 4, 3);
    const Colour colours[3] = {RED, GREEN, BLUE};
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x) {
            uint8_t* p = r.row(y) + 3 * x;
            // A width of 30 keeps x / 10 within 0 to 2; a wider raster would index past the three
            // colours.
            const Colour& c = colours[x / 10];
            p[0] = c.r, p[1] = c.g, p[2] = c.b;
        }
    return r;
}

Raster gradient(int w, int h)
{
    Raster r(w, h, 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = r.row(y) + 3 * x;
            // Dividing by w - 1 lets the last column reach 255, so w and h must be at least 2 to
            // avoid a division by zero.
            p[0] = uint8_t(x * 255 / (w - 1));
            p[1] = uint8_t(y * 255 / (h - 1));
            p[2] = uint8_t((x + y) * 127 / (w + h));
        }
    return r;
}

TEST(MedianCut, GivesBackAFewDistinctColoursExactly)
{
    ColourHistogram histogram;
    histogram.add_all(three_stripes());
    for (int count : {16, 256}) {
        Palette palette =
            count == 16 ? median_cut(histogram, 16) : median_cut_256_led_by_16(histogram);
        // Three distinct colours lie below both limits, so the palette must stay at three entries
        // and not be filled up to 16 or 256.
        ASSERT_EQ(palette.size(), 3u) << count;
        for (const Colour& c : {RED, GREEN, BLUE})
            EXPECT_NE(std::find(palette.begin(), palette.end(), c), palette.end()) << count;
    }
}

TEST(MedianCut, LeadsThe256ColourPaletteWithTheBest16)
{
    ColourHistogram histogram;
    histogram.add_all(gradient(128, 96));
    Palette sixteen = median_cut(histogram, 16);
    Palette full = median_cut_256_led_by_16(histogram);
    ASSERT_EQ(sixteen.size(), 16u);
    ASSERT_EQ(full.size(), 256u);
    // The order counts as well as the colours: entry i of the small palette must be entry i of the
    // full one.
    EXPECT_TRUE(std::equal(sixteen.begin(), sixteen.end(), full.begin()));
}

// The mean absolute error, over all channels, of the picture drawn with the palette.
double mean_error(const Raster& picture, const Palette& palette, bool dither)
{
    double total = 0;
    reduce_colours(picture, palette, dither, [&](int y, const uint8_t* indices) {
        for (int x = 0; x < picture.width; ++x) {
            const uint8_t* p = picture.row(y) + 3 * x;
            const Colour& c = palette[indices[x]];
            total += std::abs(p[0] - c.r) + std::abs(p[1] - c.g) + std::abs(p[2] - c.b);
        }
    });
    return total / (3.0 * picture.width * picture.height);
}

TEST(MedianCut, FitsThePhotoBetterThanTheFixedPalettes)
{
    Raster picture = gradient(128, 96);
    ColourHistogram histogram;
    histogram.add_all(picture);
    EXPECT_LT(mean_error(picture, median_cut(histogram, 16), false),
              mean_error(picture, vga_palette(), false));
    EXPECT_LT(mean_error(picture, median_cut_256_led_by_16(histogram), false),
              mean_error(picture, fixed_palette_256(), false));
    EXPECT_LT(mean_error(picture, median_cut_256_led_by_16(histogram), false), 4.0);
}

TEST(ColourReduction, MapsAPaletteColourToItsOwnEntry)
{
    const Palette palette = {RED, GREEN, BLUE};
    for (bool dither : {false, true}) {
        // GREEN is entry 1, and with no error to spread, dithering must give the same index as
        // plain mapping.
        reduce_colours(flat(9, 3, GREEN), palette, dither, [&](int, const uint8_t* indices) {
            for (int x = 0; x < 9; ++x) EXPECT_EQ(indices[x], 1) << dither;
        });
    }
}

TEST(ColourReduction, DitheringKeepsTheMeanBrightness)
{
    const Palette black_white = {{0, 0, 0}, {255, 255, 255}};
    const Raster grey = flat(64, 64, {64, 64, 64});
    int white = 0;
    int nearest_white = 0;
    reduce_colours(grey, black_white, true, [&](int, const uint8_t* indices) {
        white += std::count(indices, indices + 64, 1);
    });
    reduce_colours(grey, black_white, false, [&](int, const uint8_t* indices) {
        nearest_white += std::count(indices, indices + 64, 1);
    });
    // Brightness 64 of 255 needs about a quarter of the pixels white: 0.251 * 4096 is about 1028.
    // The tolerance of 0.02 allows some 82 pixels either way.
    EXPECT_NEAR(white / 4096.0, 64 / 255.0, 0.02);
    // 64 lies nearer to 0 than to 255, so without dithering the whole picture turns black.
    EXPECT_EQ(nearest_white, 0);
}

}  // namespace
}  // namespace wimjexp
