// The size a photo gets for the screen: the decompressor's n/8 scale on the way down, and the
// size a smaller photo is enlarged to.
#include "photo_fit.h"

#include <gtest/gtest.h>

#include "test_support/case_name.h"

namespace wimjexp {
namespace {

// Checks plan_fit against a table of named requests, each a photo size, a screen and the switches,
// paired with the plan it must give. The test body compares the decompressor scale, the fitted
// size and the enlarged size field by field. Expected plans that list only three values leave the
// enlarged size at FitPlan's defaults, which stands for no enlargement.
struct FitCase {
    const char* name;
    FitRequest request;
    FitPlan expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in FitCase's namespace.
// Failures then show the case's name instead of its raw bytes.
void PrintTo(const FitCase& c, std::ostream* out)
{
    *out << c.name;
}

class PhotoFit : public testing::TestWithParam<FitCase> {};

// For 6000 x 4000 on 1920 x 1080 the height limits the size: 6000 * 1080 / 4000 = 1620 wide. A
// scale of 2/8 gives only 1500 x 1000, so 3/8, giving 2250 x 1500, is the smallest that still
// covers 1620 x 1080.
TEST_P(PhotoFit, GivesTheLargestFittingSizeAndTheSmallestScaleAboveIt)
{
    const FitCase& c = GetParam();
    FitPlan plan = plan_fit(c.request);
    EXPECT_EQ(plan.scale_num, c.expected.scale_num);
    EXPECT_EQ(plan.width, c.expected.width);
    EXPECT_EQ(plan.height, c.expected.height);
    EXPECT_EQ(plan.enlarged_width, c.expected.enlarged_width);
    EXPECT_EQ(plan.enlarged_height, c.expected.enlarged_height);
}

// Requests with enlarging on: the photo, whether it is turned, the screen, whether larger photos
// are fitted, and the bound on pixels.
FitRequest enlarging(int width, int height, bool turned, int screen_width, int screen_height,
                     bool fit_to_screen = true, uint64_t max_pixels = MAX_OUTPUT_PIXELS)
{
    // The literal true is the enlarging switch; requests written out in the table stop before it.
    return {width, height, turned, screen_width, screen_height, fit_to_screen, true, max_pixels};
}

// Sizes are in stored order even for turned photos: 3000 x 4000 is shown as 4000 x 3000, fits as
// 1440 x 1080 and is planned as 1080 x 1440. Thin sides round to a whole pixel: 10 * 640 / 10000 =
// 0.64 gives 1, and 2 * 1920 / 1000 = 3.84 gives 4. With a bound of 100 pixels, 4 x 2 grows to 14
// x 7 = 98, since 15 x 7 would already be 105.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhotoFit,
    testing::Values(
        FitCase{"SmallerPhotoKeepsItsSize", {320, 240, false, 640, 480, true}, {8, 320, 240}},
        FitCase{"PhotoOfTheScreensSize", {640, 480, false, 640, 480, true}, {8, 640, 480}},
        FitCase{"TwiceTheScreenHalvesInTheDecompressor",
                {1280, 960, false, 640, 480, true},
                {4, 640, 480}},
        FitCase{"CameraPhotoOnWideScreen", {6000, 4000, false, 1920, 1080, true}, {3, 1620, 1080}},
        FitCase{"FourByThreeOnWideScreen", {4000, 3000, false, 1920, 1080, true}, {3, 1440, 1080}},
        FitCase{"WidePanoramaIsLimitedByWidth", {4000, 1000, false, 640, 480, true}, {2, 640, 160}},
        FitCase{
            "TurnedPhotoIsFittedAsShown", {3000, 4000, true, 1920, 1080, true}, {3, 1080, 1440}},
        FitCase{"TurnedPhotoThatFitsOnlyTurned", {480, 640, true, 640, 480, true}, {8, 480, 640}},
        FitCase{"OneThinLineKeepsAPixel", {10000, 10, false, 640, 480, true}, {1, 640, 1}},
        FitCase{"FitSwitchedOff", {6000, 4000, false, 1920, 1080, false}, {8, 6000, 4000}},
        FitCase{"NoScreenToFit", {6000, 4000, false, 0, 0, true}, {8, 6000, 4000}},
        FitCase{"SmallerBothWaysIsEnlarged",
                enlarging(960, 540, false, 1920, 1080),
                {8, 960, 540, 1920, 1080}},
        FitCase{"FourByThreeIsEnlargedToTheScreensHeight",
                enlarging(800, 600, false, 1920, 1080),
                {8, 800, 600, 1440, 1080}},
        FitCase{"OneSideAsLongAsTheScreensIsNotEnlarged",
                enlarging(1920, 800, false, 1920, 1080),
                {8, 1920, 800}},
        FitCase{"PhotoOfTheScreensSizeIsNotEnlarged",
                enlarging(1920, 1080, false, 1920, 1080),
                {8, 1920, 1080}},
        FitCase{
            "OnePixelBecomesASquare", enlarging(1, 1, false, 1920, 1080), {8, 1, 1, 1080, 1080}},
        FitCase{"WideStripIsEnlargedToTheScreensWidth",
                enlarging(1000, 2, false, 1920, 1080),
                {8, 1000, 2, 1920, 4}},
        FitCase{"TurnedPhotoIsEnlargedAsShown",
                enlarging(540, 960, true, 1920, 1080),
                {8, 540, 960, 1920, 1080}},
        FitCase{"EnlargingStillReducesALargerPhoto",
                enlarging(6000, 4000, false, 1920, 1080),
                {3, 1620, 1080}},
        FitCase{"EnlargingWithoutFitLeavesALargerPhotoWhole",
                enlarging(6000, 4000, false, 1920, 1080, false),
                {8, 6000, 4000}},
        FitCase{"EnlargingWithoutFitStillEnlargesASmallerPhoto",
                enlarging(960, 540, false, 1920, 1080, false),
                {8, 960, 540, 1920, 1080}},
        FitCase{"EnlargementStopsAtThePixelBound",
                enlarging(4, 2, false, 40, 20, true, 100),
                {8, 4, 2, 14, 7}},
        FitCase{"BoundAtThePhotosSizeLeavesItUnenlarged",
                enlarging(4, 2, false, 40, 20, true, 8),
                {8, 4, 2}}),
    test_support::case_name);

}  // namespace
}  // namespace wimjexp
