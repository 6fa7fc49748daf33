// Test photos of four coloured quadrants, no two alike, so that every turn and mirroring shows,
// and the photo as the saver shows it: decoded by the saver's own decoder, EXIF orientation
// applied. What the conversion's tests and the tool's tests of every kind share.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "test_support/photo_makers.h"
#include "walk/photo_kind.h"

namespace vornelix_photos::test_photos {

struct Rgb {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    bool operator==(const Rgb&) const = default;
};

void PrintTo(const Rgb& c, std::ostream* out);

constexpr Rgb RED{255, 0, 0};
constexpr Rgb GREEN{0, 255, 0};
constexpr Rgb BLUE{0, 0, 255};
constexpr Rgb WHITE{255, 255, 255};
constexpr Rgb BLACK{0, 0, 0};

// Close enough for a colour that went through lossy coding twice.
bool near(const Rgb& a, const Rgb& b);

struct Quadrants {
    Rgb top_left;
    Rgb top_right;
    Rgb bottom_left;
    Rgb bottom_right;
};

// The photo as it is to be seen, wider than high.
constexpr int WIDTH = 64;
constexpr int HEIGHT = 48;
constexpr Quadrants UPRIGHT{RED, GREEN, BLUE, WHITE};

// What a camera stores for each EXIF orientation so that the photo is seen as UPRIGHT; from 5 on
// the stored picture is higher than wide.
constexpr Quadrants STORED[9] = {
    {},
    {RED, GREEN, BLUE, WHITE},  // 1: as seen
    {GREEN, RED, WHITE, BLUE},  // 2: mirrored left to right
    {WHITE, BLUE, GREEN, RED},  // 3: upside down
    {BLUE, WHITE, RED, GREEN},  // 4: mirrored top to bottom
    {RED, BLUE, GREEN, WHITE},  // 5: mirrored along the diagonal from the top left
    {GREEN, WHITE, RED, BLUE},  // 6: turned a quarter anticlockwise
    {WHITE, GREEN, BLUE, RED},  // 7: mirrored along the other diagonal
    {BLUE, RED, WHITE, GREEN},  // 8: turned a quarter clockwise
};

test_support::Picture quadrant_picture(const Quadrants& q, bool high);

// The picture a maker must store so that a photo of EXIF orientation `orientation` is seen as
// UPRIGHT. heif-enc's photo is stored as it is seen: a HEIF file keeps its orientation in its
// transformations, and an EXIF orientation beside them is not applied again.
test_support::Picture stored_picture(test_support::Maker maker, int orientation);

// The kind of file the maker writes.
FileKind kind_of(test_support::Maker maker);

struct Shown {
    int width = 0;
    int height = 0;
    Quadrants quadrants;
};

// The file decoded as the saver decodes it, EXIF orientation applied, at its own size; the
// colour at the middle of each quadrant. Nothing when the decoder refuses it.
std::optional<Shown> shown_by_saver(const std::string& path);

testing::AssertionResult looks_like(const Quadrants& got, const Quadrants& want);

}  // namespace vornelix_photos::test_photos
