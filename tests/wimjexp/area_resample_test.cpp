// Area averaging: whole and partly covered source pixels, and pass-through at the same size.
#include "area_resample.h"

#include <gtest/gtest.h>

#include <vector>

namespace wimjexp {
namespace {

Raster reduce(const std::vector<std::vector<uint8_t>>& rows, int channels, int out_w, int out_h)
{
    const int w = int(rows[0].size()) / channels;
    AreaResampler resampler(w, int(rows.size()), out_w, out_h, channels);
    for (const auto& row : rows) resampler.add_row(row.data());
    return resampler.take();
}

TEST(AreaResample, AveragesWholeBlocks)
{
    Raster out = reduce({{0, 100, 200, 40}, {20, 60, 80, 0}}, 1, 2, 1);
    ASSERT_EQ(out.width, 2);
    ASSERT_EQ(out.height, 1);
    EXPECT_EQ(out.pixels, (std::vector<uint8_t>{45, 80}));
}

TEST(AreaResample, WeighsPartlyCoveredPixelsByTheirShare)
{
    // Three columns to two: each output takes one whole source pixel and half of the middle.
    EXPECT_EQ(reduce({{0, 90, 180}}, 1, 2, 1).pixels, (std::vector<uint8_t>{30, 150}));
    // The same down the rows, per channel of an RGB picture.
    Raster out = reduce({{0, 30, 60}, {90, 90, 90}, {180, 150, 120}}, 3, 1, 2);
    EXPECT_EQ(out.pixels, (std::vector<uint8_t>{30, 50, 70, 150, 130, 110}));
}

TEST(AreaResample, KeepsAFlatColourFlatAtAnyRatio)
{
    std::vector<std::vector<uint8_t>> rows(13, std::vector<uint8_t>(17 * 3));
    for (auto& row : rows)
        for (size_t i = 0; i < row.size(); i += 3) row[i] = 200, row[i + 1] = 17, row[i + 2] = 255;
    Raster out = reduce(rows, 3, 5, 4);
    for (size_t i = 0; i < out.pixels.size(); i += 3) {
        EXPECT_EQ(out.pixels[i], 200);
        EXPECT_EQ(out.pixels[i + 1], 17);
        EXPECT_EQ(out.pixels[i + 2], 255);
    }
}

TEST(AreaResample, PassesRowsThroughAtTheSameSize)
{
    Raster out = reduce({{1, 2, 3}, {4, 5, 6}}, 1, 3, 2);
    EXPECT_EQ(out.pixels, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
}

}  // namespace
}  // namespace wimjexp
