// The size a photo gets for the screen, and the decompressor's n/8 scale on the way there.
#include "photo_fit.h"

#include <gtest/gtest.h>

#include "test_support/case_name.h"

namespace wimjexp {
namespace {

struct FitCase {
    const char* name;
    FitRequest request;
    FitPlan expected;
};

void PrintTo(const FitCase& c, std::ostream* out)
{
    *out << c.name;
}

class PhotoFit : public testing::TestWithParam<FitCase> {};

TEST_P(PhotoFit, GivesTheLargestFittingSizeAndTheSmallestScaleAboveIt)
{
    const FitCase& c = GetParam();
    FitPlan plan = plan_fit(c.request);
    EXPECT_EQ(plan.scale_num, c.expected.scale_num);
    EXPECT_EQ(plan.width, c.expected.width);
    EXPECT_EQ(plan.height, c.expected.height);
}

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
        FitCase{"NoScreenToFit", {6000, 4000, false, 0, 0, true}, {8, 6000, 4000}}),
    test_support::case_name);

}  // namespace
}  // namespace wimjexp
