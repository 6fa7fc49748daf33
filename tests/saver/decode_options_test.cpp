// The decoder's option word for each display and colour setting, and where a photo is drawn.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "settings/settings_store.h"
#include "slideshow/show_photo.h"
#include "slideshow/show_state.h"
#include "test_support/case_name.h"

namespace {

// Two value tables check functions that take their screen settings from globals. The first sets
// the colour count and colour flag, calls ChooseDecodeOptions and reads the result from the global
// DecodeOptions. The second sets ScreenExtent and reads the point that PhotoOrigin returns for a
// photo size. The globals must be set before the call, and each test sets the ones it names
// because nothing here restores them.
struct OptionsCase {
    const char* name;
    int16_t screenColors;
    uint16_t colorFlag;
    DWORD expected;
};

void PrintTo(const OptionsCase& c, std::ostream* out)
{
    *out << c.name;
}

class DecodeOptionsTable : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(DecodeOptionsTable, GivesTheWord)
{
    ScreenColors = GetParam().screenColors;
    SaverSettings.colorFlag = GetParam().colorFlag;
    // This start value equals no expected word, so a call that left DecodeOptions alone would fail
    // even in the rows that expect 0.
    DecodeOptions = 0xDEADBEEF;
    ChooseDecodeOptions();
    EXPECT_EQ(DecodeOptions, GetParam().expected);
}

// The rows sit on both sides of each limit: up to 16 colours ends in 3, 17 to 256 ends in 2, and
// 257 gives 0. With COLOR_GRAYSCALE the word ends in 4 at every count tried.
INSTANTIATE_TEST_SUITE_P(
    Displays, DecodeOptionsTable,
    ::testing::Values(OptionsCase{"Vga", 16, COLOR_COLOR, 0x01010003},
                      OptionsCase{"Two", 2, COLOR_COLOR, 0x01010003},
                      OptionsCase{"Seventeen", 17, COLOR_COLOR, 0x01010002},
                      OptionsCase{"Palette", 256, COLOR_COLOR, 0x01010002},
                      OptionsCase{"MoreThanPalette", 257, COLOR_COLOR, 0},
                      OptionsCase{"TrueColour", 32767, COLOR_COLOR, 0},
                      // A negative count compares as fewer than 16 colours.
                      OptionsCase{"Negative", -1, COLOR_COLOR, 0x01010003},
                      OptionsCase{"OtherFlagIsColour", 256, 7, 0x01010002},
                      OptionsCase{"GrayVga", 16, COLOR_GRAYSCALE, 0x01010004},
                      OptionsCase{"GrayPalette", 256, COLOR_GRAYSCALE, 0x01010004},
                      OptionsCase{"GrayTrueColour", 32767, COLOR_GRAYSCALE, 0x01010004},
                      OptionsCase{"GrayNegative", -1, COLOR_GRAYSCALE, 0x01010004}),
    test_support::case_name);

struct OriginCase {
    const char* name;
    int16_t extentX, extentY;
    LONG width, height;
    int16_t x, y;
};

void PrintTo(const OriginCase& c, std::ostream* out)
{
    *out << c.name;
}

class PhotoOriginTable : public ::testing::TestWithParam<OriginCase> {};

TEST_P(PhotoOriginTable, CentresBelowTheLargestCoordinate)
{
    // The extent is the largest coordinate, not the size, so 639 stands for a screen 640 wide.
    ScreenExtent = POINT{GetParam().extentX, GetParam().extentY};
    const POINT origin = PhotoOrigin(GetParam().width, GetParam().height);
    EXPECT_EQ(origin.x, GetParam().x);
    EXPECT_EQ(origin.y, GetParam().y);
}

// Half of extent minus size, rounded down and never below 0: (639 - 320) / 2 gives 159, and 639 -
// 638 leaves 1, which halves to 0. A photo of 4000 would give a negative origin and is held at 0.
INSTANTIATE_TEST_SUITE_P(
    Sizes, PhotoOriginTable,
    ::testing::Values(OriginCase{"QuarterOfVga", 639, 479, 320, 240, 159, 119},
                      OriginCase{"OneBelowTheExtent", 639, 479, 638, 478, 0, 0},
                      OriginCase{"TwoBelowTheExtent", 639, 479, 637, 477, 1, 1},
                      OriginCase{"AsWideAsTheExtent", 639, 479, 639, 10, 0, 234},
                      OriginCase{"LargerThanTheScreen", 639, 479, 4000, 3000, 0, 0},
                      OriginCase{"Tiny", 1919, 1079, 1, 1, 959, 539},
                      // Compared as 32-bit numbers: a width above 32767 is not negative.
                      OriginCase{"WiderThan16Bits", 1919, 1079, 70000, 100, 0, 489}),
    test_support::case_name);

}  // namespace
