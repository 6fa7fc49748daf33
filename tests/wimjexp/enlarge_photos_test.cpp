// The decoder with enlarging on, file to DIB: the sizes small and large photos come out at,
// at every depth code, and what an enlarged photo looks like.
#include "expand_fixture.h"
#include "test_support/case_name.h"

namespace wimjexp_test {
namespace {

class EnlargePhotos : public ExpandTest {
protected:
    EnlargePhotos() { environment.enlarge_photos = true; }
};

struct SizeCase {
    const char* name;
    int width;  // as stored
    int height;
    int orientation;  // written into the file; 0 for none
    bool fit_to_screen;
    int shown_width;  // the DIB's size on the 640 x 480 screen
    int shown_height;
};

void PrintTo(const SizeCase& c, std::ostream* out)
{
    *out << c.name;
}

class EnlargedSizes : public EnlargePhotos, public testing::WithParamInterface<SizeCase> {};

TEST_P(EnlargedSizes, AreTheSameAtEveryDepthCode)
{
    const SizeCase& c = GetParam();
    photo_making::JpegWriteOptions options;
    options.exif_orientation = c.orientation;
    write_photo(dir.path("p.imj"), photo(c.width, c.height), options);
    environment.fit_to_screen = c.fit_to_screen;
    for (DWORD depth : {DWORD(IMJ_DEPTH_TRUECOLOR), IMJ_DEPTH_256 | FLAGS, IMJ_DEPTH_16 | FLAGS,
                        IMJ_DEPTH_GRAY | FLAGS}) {
        auto image = decode(dir.path("p.imj"), depth);
        ASSERT_TRUE(image) << depth;
        EXPECT_EQ(image->width(), c.shown_width) << depth;
        EXPECT_EQ(image->height(), c.shown_height) << depth;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EnlargedSizes,
    testing::Values(SizeCase{"SmallerBothWays", 160, 90, 0, true, 640, 360},
                    SizeCase{"TallerThanWide", 60, 80, 0, true, 360, 480},
                    SizeCase{"OneSideAsLongAsTheScreens", 640, 200, 0, true, 640, 200},
                    SizeCase{"ExactlyTheScreen", 640, 480, 0, true, 640, 480},
                    SizeCase{"OnePixel", 1, 1, 0, true, 480, 480},
                    SizeCase{"WideStrip", 400, 2, 0, true, 640, 3},
                    SizeCase{"TurnedPhoto", 90, 160, 6, true, 640, 360},
                    SizeCase{"LargerPhotoIsStillReduced", 1280, 720, 0, true, 640, 360},
                    SizeCase{"LargerPhotoWithoutFitStaysWhole", 1280, 720, 0, false, 1280, 720},
                    SizeCase{"SmallerPhotoWithoutFitIsEnlarged", 160, 90, 0, false, 640, 360}),
    test_support::case_name);

// What a depth code shows of a colour: its grey level for grey.
Rgb as_decoded(const Rgb& colour, DWORD depth)
{
    if ((depth & IMJ_DEPTH_MASK) != IMJ_DEPTH_GRAY) return colour;
    const int grey = (77 * colour.r + 150 * colour.g + 29 * colour.b + 128) >> 8;
    return {grey, grey, grey};
}

TEST_F(EnlargePhotos, KeepTheHalvesOfATwoColourPhoto)
{
    // The colours meet at the edge of a 16-pixel block, so the file holds each flat; ten times
    // enlarged, the cubic blends 20 pixels either side of the middle and no further. A reduced
    // palette's colours are the means of boxes that the blend's colours share, so they come
    // near the halves' colours, not exactly.
    struct Depth {
        DWORD options;
        int tolerance;
    };
    const Rgb left = {200, 60, 40}, right = {40, 90, 210};
    write_photo(dir.path("p.imj"), four_colours(64, 48, {left, right, left, right}));
    for (const Depth& depth : {Depth{IMJ_DEPTH_TRUECOLOR, 4}, Depth{IMJ_DEPTH_256 | FLAGS, 8},
                               Depth{IMJ_DEPTH_16 | FLAGS, 16}, Depth{IMJ_DEPTH_GRAY | FLAGS, 4}}) {
        auto image = decode(dir.path("p.imj"), depth.options);
        ASSERT_TRUE(image) << depth.options;
        ASSERT_EQ(image->width(), 640) << depth.options;
        for (int y = 0; y < 480; y += 7)
            for (int x = 0; x < 640; x += 5) {
                if (x >= 300 && x < 340) continue;
                const Rgb got = image->pixel(x, y);
                const Rgb want = as_decoded(x < 320 ? left : right, depth.options);
                ASSERT_NEAR(got.r, want.r, depth.tolerance)
                    << depth.options << " at " << x << "," << y;
                ASSERT_NEAR(got.g, want.g, depth.tolerance)
                    << depth.options << " at " << x << "," << y;
                ASSERT_NEAR(got.b, want.b, depth.tolerance)
                    << depth.options << " at " << x << "," << y;
            }
    }
}

TEST_F(EnlargePhotos, TurnThePhotoBeforeEnlargingIt)
{
    photo_making::JpegWriteOptions options;
    options.exif_orientation = 6;
    write_photo(dir.path("p.imj"), four_colours(32, 64, {G, W, R, B}), options);
    auto image = decode(dir.path("p.imj"), IMJ_DEPTH_TRUECOLOR);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 640);
    EXPECT_EQ(image->height(), 320);
    expect_quarters(*image, {R, G, B, W});
}

TEST_F(EnlargePhotos, DrawARampWithoutNearestPixelSteps)
{
    // Grey levels 8 apart, each column one level, enlarged twenty times: repeating each
    // column's pixel would jump by 8 every 20 pixels; the filter climbs by less than 1 a pixel.
    Picture ramp{32, 24, Bytes(32 * 24 * 3)};
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 32; ++x)
            std::fill_n(ramp.rgb.begin() + (y * 32 + x) * 3, 3, uint8_t(8 * x + 4));
    photo_making::JpegWriteOptions options;
    options.quality = 100;
    write_photo(dir.path("p.imj"), ramp, options);
    for (DWORD depth : {DWORD(IMJ_DEPTH_TRUECOLOR), IMJ_DEPTH_GRAY | FLAGS}) {
        auto image = decode(dir.path("p.imj"), depth);
        ASSERT_TRUE(image) << depth;
        ASSERT_EQ(image->width(), 640) << depth;
        for (int y : {0, 240, 479}) {
            int climb = 0;
            for (int x = 1; x < 640; ++x) {
                const int step = image->pixel(x, y).g - image->pixel(x - 1, y).g;
                EXPECT_LE(std::abs(step), 2) << depth << " at " << x << "," << y;
                climb += step;
            }
            EXPECT_GT(climb, 230) << depth << " row " << y;
        }
    }
}

}  // namespace
}  // namespace wimjexp_test
