// A test of the decoder's whole road, file to DIB, with the screen given: it checks at its end
// that every global block the decoder made was freed again.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "decoded_image.h"
#include "expand_photo.h"
#include "kernel/global_memory.h"
#include "test_photos.h"
#include "wimjexp.h"

namespace wimjexp_test {

inline constexpr DWORD FLAGS = IMJ_DITHER | IMJ_OPTIMIZED_PALETTE;
inline constexpr HGLOBAL UNTOUCHED = 0x7777;

struct Outcome {
    int16_t result = 0;
    HGLOBAL image = UNTOUCHED;
    std::array<uint8_t, 1032> palette{};
};

class ExpandTest : public testing::Test {
protected:
    void SetUp() override { m_blocks = kernel::global_memory::live_block_count(); }
    void TearDown() override
    {
        EXPECT_EQ(kernel::global_memory::live_block_count(), m_blocks) << "a block was left";
    }

    Outcome expand(const std::string& path, DWORD options)
    {
        Outcome outcome;
        outcome.result = wimjexp::expand_photo(
            path.c_str(), &outcome.image, reinterpret_cast<LOGPALETTE*>(outcome.palette.data()),
            options, environment);
        return outcome;
    }

    // A decode that must succeed.
    std::unique_ptr<DecodedImage> decode(const std::string& path, DWORD options)
    {
        Outcome outcome = expand(path, options);
        EXPECT_EQ(outcome.result, IMJ_OK) << path;
        if (outcome.result != IMJ_OK || outcome.image == UNTOUCHED) return nullptr;
        return std::make_unique<DecodedImage>(outcome.image, outcome.palette);
    }

    TempDir dir;
    wimjexp::ExpandEnvironment environment{640, 480, true, true};

private:
    size_t m_blocks = 0;
};

// The mean absolute difference per channel between the decoded image and a picture of its size.
inline double mean_error(const DecodedImage& image, const Picture& picture)
{
    double total = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const Rgb got = image.pixel(x, y);
            const uint8_t* want = picture.at(x, y);
            total +=
                std::abs(got.r - want[0]) + std::abs(got.g - want[1]) + std::abs(got.b - want[2]);
        }
    return total / (3.0 * picture.width * picture.height);
}

inline constexpr Rgb R = {255, 0, 0}, G = {0, 255, 0}, B = {0, 0, 255}, W = {255, 255, 255};

// Checks the middle of each quarter of the image against the colours of a four_colours()
// photo: top left, top right, bottom left, bottom right.
inline void expect_quarters(const DecodedImage& image, const std::array<Rgb, 4>& colours)
{
    const int w = image.width();
    const int h = image.height();
    const int xs[2] = {w / 4, 3 * w / 4};
    const int ys[2] = {h / 4, 3 * h / 4};
    for (int q = 0; q < 4; ++q) {
        const Rgb got = image.pixel(xs[q % 2], ys[q / 2]);
        const Rgb& want = colours[size_t(q)];
        EXPECT_NEAR(got.r, want.r, 40) << "quarter " << q;
        EXPECT_NEAR(got.g, want.g, 40) << "quarter " << q;
        EXPECT_NEAR(got.b, want.b, 40) << "quarter " << q;
    }
}

}  // namespace wimjexp_test
