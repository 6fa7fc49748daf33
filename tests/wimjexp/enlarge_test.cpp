// The cubic enlargement on small pictures: edges kept sharp where the picture is flat, ramps
// drawn without steps, axes that keep their size passed through.
#include "enlarge.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace wimjexp {
namespace {

Raster picture_of(int width, int height, int channels, const std::vector<uint8_t>& pixels)
{
    Raster raster(width, height, channels);
    raster.pixels = pixels;
    return raster;
}

std::vector<int> pixel(const Raster& raster, int x, int y)
{
    const uint8_t* p = raster.row(y) + size_t(x) * raster.channels;
    return std::vector<int>(p, p + raster.channels);
}

const std::vector<int> RED = {220, 30, 40}, BLUE = {10, 30, 250};

TEST(Enlarge, KeepsTheHalvesOfATwoColourPicture)
{
    // Red and blue halves, 8 x 4 to 32 x 16: four times, so the blend reaches eight output
    // pixels either side of the middle and no further.
    std::vector<uint8_t> pixels;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            for (int channel : x < 4 ? RED : BLUE) pixels.push_back(uint8_t(channel));
    const Raster out = enlarge(picture_of(8, 4, 3, pixels), 32, 16);
    ASSERT_EQ(out.width, 32);
    ASSERT_EQ(out.height, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) {
            if (x < 8 || x >= 24) {
                EXPECT_EQ(pixel(out, x, y), x < 8 ? RED : BLUE) << x << "," << y;
            } else {
                EXPECT_EQ(pixel(out, x, y)[1], 30) << x << "," << y;
            }
        }
}

TEST(Enlarge, DrawsARampWithoutSteps)
{
    // 16 grey levels 16 apart, four times wider: a nearest-pixel enlargement would repeat each
    // level four times and then jump by 16. The cubic follows the straight line through the
    // samples' centres, 4 a pixel, wherever its taps lie inside the picture.
    std::vector<uint8_t> ramp;
    for (int x = 0; x < 16; ++x) ramp.push_back(uint8_t(16 * x + 8));
    const Raster out = enlarge(picture_of(16, 1, 1, ramp), 64, 2);
    for (int y = 0; y < 2; ++y) {
        const uint8_t* row = out.row(y);
        for (int x = 1; x < 64; ++x) {
            EXPECT_GE(row[x], row[x - 1]) << x;
            EXPECT_LE(row[x] - row[x - 1], 5) << x;
        }
        for (int x = 8; x < 56; ++x) EXPECT_NEAR(row[x], 4 * x + 2, 1) << x;
    }
}

TEST(Enlarge, KeepsAFlatColourFlatAtAnyRatio)
{
    struct Size {
        int width, height;
    };
    for (const auto& [from, to] :
         {std::pair<Size, Size>{{1, 1}, {480, 480}}, {{3, 5}, {7, 11}}, {{400, 2}, {640, 3}}}) {
        std::vector<uint8_t> flat;
        for (int i = 0; i < from.width * from.height; ++i) flat.insert(flat.end(), {200, 17, 255});
        const Raster out =
            enlarge(picture_of(from.width, from.height, 3, flat), to.width, to.height);
        ASSERT_EQ(out.pixels.size(), size_t(to.width) * to.height * 3);
        for (int y = 0; y < to.height; ++y)
            for (int x = 0; x < to.width; ++x)
                ASSERT_EQ(pixel(out, x, y), (std::vector<int>{200, 17, 255}))
                    << from.width << "x" << from.height << " at " << x << "," << y;
    }
}

TEST(Enlarge, PassesThroughAnAxisThatKeepsItsSize)
{
    const Raster out = enlarge(picture_of(3, 1, 1, {10, 200, 30}), 3, 4);
    EXPECT_EQ(out.pixels,
              (std::vector<uint8_t>{10, 200, 30, 10, 200, 30, 10, 200, 30, 10, 200, 30}));
}

}  // namespace
}  // namespace wimjexp
