// Entry 0 of the 16-colour palette is black, so that what a 16-colour display draws in colour 0
// stays black when the photo's colours are loaded into its hardware.
#include "black_entry.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "expand_fixture.h"
#include "test_support/case_name.h"

namespace wimjexp_test {
namespace {

using wimjexp::Colour;
using wimjexp::Palette;

const Colour BLACK = {0, 0, 0};
const Colour DARK = {20, 12, 28};
const Colour PURPLE = {120, 40, 140};
const Colour BEIGE = {220, 200, 160};
// Differs from BEIGE by 4, 2 and 2 levels, which makes the two the closest pair in the full
// palette below.
const Colour BEIGE_TOO = {224, 202, 158};

struct BlackCase {
    const char* name;
    Palette given;
    Palette expected;
};

class BlackFirst : public testing::TestWithParam<BlackCase> {};

TEST_P(BlackFirst, PutsBlackAtEntryZero)
{
    // The limit is 4 entries instead of 16, so four colours already fill the palette and two or
    // three leave room. Equality also checks the order of the entries.
    EXPECT_EQ(wimjexp::with_black_first(GetParam().given, 4), GetParam().expected);
}

// A near black is moved and not replaced, so DARK keeps its 20, 12, 28, and once true black is
// first DARK stays where it was. In the full palette BEIGE_TOO is dropped and BEIGE stays, which
// leaves four entries with black included.
INSTANTIATE_TEST_SUITE_P(
    Cases, BlackFirst,
    testing::Values(
        BlackCase{"NearBlackMovesToTheFrontAndTheRestKeepTheirOrder",
                  {PURPLE, BEIGE, DARK},
                  {DARK, PURPLE, BEIGE}},
        BlackCase{"BlackAlreadyFirstStays", {BLACK, PURPLE, DARK}, {BLACK, PURPLE, DARK}},
        BlackCase{"BlackIsAddedToAPaletteWithRoom", {PURPLE, BEIGE}, {BLACK, PURPLE, BEIGE}},
        BlackCase{"AFullPaletteGivesUpOneOfItsTwoClosestColours",
                  {BEIGE, PURPLE, BEIGE_TOO, Colour{40, 200, 40}},
                  {BLACK, BEIGE, PURPLE, Colour{40, 200, 40}}},
        BlackCase{"AnEmptyPaletteGetsBlack", {}, {BLACK}}),
    test_support::case_name);

class SixteenColourPalette : public ExpandTest {};

TEST_F(SixteenColourPalette, StartsWithBlackForAPhotoWithoutBlack)
{
    write_photo(dir.path("bright.imj"), four_colours(64, 48,
                                                     {Rgb{200, 60, 200}, Rgb{230, 210, 170},
                                                      Rgb{90, 160, 220}, Rgb{250, 250, 250}}));
    // Both use the optimized palette, the first with dithering and the second without.
    for (DWORD options :
         {DWORD(IMJ_DEPTH_16 | FLAGS), DWORD(IMJ_DEPTH_16 | IMJ_OPTIMIZED_PALETTE)}) {
        auto image = decode(dir.path("bright.imj"), options);
        ASSERT_TRUE(image);
        const PALETTEENTRY first = image->palette_entry(0);
        // The three parts cannot be negative, so a sum of 0 means that each is 0.
        EXPECT_EQ(first.peRed + first.peGreen + first.peBlue, 0) << options;
        // The photo is still drawn in its own colours: its top left corner is the purple.
        EXPECT_NEAR(image->pixel(8, 8).r, 200, 24) << options;
        // The purple quarter is 32 x 24 pixels, so 8, 8 lies well inside it. Putting black first
        // must not shift the pixel indices away from their colours.
        EXPECT_NEAR(image->pixel(8, 8).b, 200, 24) << options;
    }
}

TEST_F(SixteenColourPalette, StartsWithThePhotosOwnNearBlack)
{
    write_photo(dir.path("dark.imj"), four_colours(64, 48,
                                                   {Rgb{200, 60, 200}, Rgb{24, 16, 20},
                                                    Rgb{90, 160, 220}, Rgb{250, 250, 250}}));
    auto image = decode(dir.path("dark.imj"), IMJ_DEPTH_16 | FLAGS);
    ASSERT_TRUE(image);
    const PALETTEENTRY first = image->palette_entry(0);
    // The tolerance keeps pure black out: the parts must be at least 16, 8 and 12, so an added 0,
    // 0, 0 would fail here.
    EXPECT_NEAR(first.peRed, 24, 8);
    EXPECT_NEAR(first.peGreen, 16, 8);
    EXPECT_NEAR(first.peBlue, 20, 8);
}

}  // namespace
}  // namespace wimjexp_test
