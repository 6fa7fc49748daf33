// The window pixels that show a changed rectangle of a stretched image are exactly those that the
// nearest-pixel drawing fills from it: every rectangle of small images, enlarged, shrunk, pixel
// for pixel, and cut by the window's edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <vector>

#include "present/scaled_copy.h"
#include "test_support/case_name.h"

namespace {

// Compares showing, which computes a rectangle, with what draw_scaled really paints. For each
// rectangle of a small image, marked_pixels draws the image with just that rectangle white, finds
// the white pixels in the window and returns their bounding box. The test then expects showing to
// give the same box, so the drawing itself is the reference and no expected numbers stand in the
// table.
struct ShowingCase {
    const char* name;
    backend::Size image;
    SDL_Rect shown;
    SDL_Rect bounds;
};

void PrintTo(const ShowingCase& c, std::ostream* out)
{
    *out << c.name;
}

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The window pixels that draw_scaled fills from changed, as the smallest rectangle holding them,
// and whether they fill that rectangle whole.
struct Marked {
    SDL_Rect rect{};
    bool whole = true;
};

// The image is black but for the changed rectangle, so a white window pixel must have been drawn
// from it. Just the pixels inside bounds are searched.
Marked marked_pixels(const ShowingCase& c, const backend::Rect& changed)
{
    std::vector<uint32_t> pixels(static_cast<size_t>(c.image.width) * c.image.height, 0);
    for (int y = changed.y; y < changed.y + changed.height; ++y) {
        for (int x = changed.x; x < changed.x + changed.width; ++x) {
            pixels[static_cast<size_t>(y) * c.image.width + x] = 0xFFFFFF;
        }
    }
    // The canvas reaches from 0,0 to the far corner of bounds, so window coordinates index it
    // without an offset. Its 32-bit format lets a pixel be read as one uint32_t.
    SurfacePtr canvas(
        SDL_CreateRGBSurfaceWithFormat(0, c.bounds.x + c.bounds.w, c.bounds.y + c.bounds.h, 32,
                                       SDL_PIXELFORMAT_RGB888),
        SDL_FreeSurface);
    sdl_backend::draw_scaled(canvas.get(),
                             {pixels.data(), c.image.width, c.image.height, c.image.width}, c.shown,
                             c.bounds);
    // The edges start reversed, so the first white pixel sets all four.
    int left = c.bounds.x + c.bounds.w;
    int top = c.bounds.y + c.bounds.h;
    int right = 0;
    int bottom = 0;
    int count = 0;
    for (int y = c.bounds.y; y < c.bounds.y + c.bounds.h; ++y) {
        // The pitch counts bytes, not pixels, so the row is found on a byte pointer before the
        // cast.
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(canvas->pixels) + y * canvas->pitch);
        for (int x = c.bounds.x; x < c.bounds.x + c.bounds.w; ++x) {
            if (row[x] == 0xFFFFFF) {
                left = std::min(left, x);
                top = std::min(top, y);
                // Right and bottom are one past the last white pixel, which makes the width simply
                // right - left.
                right = std::max(right, x + 1);
                bottom = std::max(bottom, y + 1);
                ++count;
            }
        }
    }
    Marked marked;
    // With no white pixel the rectangle stays all zero and counts as whole, so showing must then
    // return 0,0,0,0 as well. This does happen: shrinking 9 columns to 4 leaves some columns
    // undrawn.
    if (count > 0) {
        marked.rect = {left, top, right - left, bottom - top};
        // As many white pixels as the box has area means there are no gaps in it. Otherwise no
        // single rectangle could be the exact answer.
        marked.whole = count == marked.rect.w * marked.rect.h;
    }
    return marked;
}

class Showing : public ::testing::TestWithParam<ShowingCase> {};

// Trying every position and size is affordable because the images are tiny: 8 x 6 has 36 * 21 =
// 756 rectangles, each with a drawing of its own.
TEST_P(Showing, IsExactlyThePixelsDrawnFromTheChangedRectangle)
{
    const ShowingCase& c = GetParam();
    for (int y = 0; y < c.image.height; ++y) {
        for (int height = 1; y + height <= c.image.height; ++height) {
            for (int x = 0; x < c.image.width; ++x) {
                for (int width = 1; x + width <= c.image.width; ++width) {
                    backend::Rect changed{x, y, width, height};
                    SCOPED_TRACE(::testing::Message()
                                 << "changed " << x << "," << y << " " << width << "x" << height);
                    Marked marked = marked_pixels(c, changed);
                    ASSERT_TRUE(marked.whole);
                    SDL_Rect part = sdl_backend::showing(c.shown, c.image, changed, c.bounds);
                    ASSERT_EQ(part.x, marked.rect.x);
                    ASSERT_EQ(part.y, marked.rect.y);
                    ASSERT_EQ(part.w, marked.rect.w);
                    ASSERT_EQ(part.h, marked.rect.h);
                }
            }
        }
    }
}

// In the cut case the image is doubled and starts at -3, so column 0 falls on -3 and -2, out of
// the window, while column 1 falls on -1 and 0 and is half visible. In the last case bounds leaves
// a border of one pixel around the image.
INSTANTIATE_TEST_SUITE_P(
    Stretches, Showing,
    ::testing::Values(ShowingCase{"PixelForPixel", {8, 6}, {3, 2, 8, 6}, {0, 0, 14, 10}},
                      ShowingCase{"EnlargedUnevenly", {7, 5}, {1, 1, 16, 11}, {0, 0, 18, 13}},
                      ShowingCase{
                          "EnlargedByTwoAndAQuarter", {8, 6}, {2, 0, 18, 13}, {0, 0, 22, 13}},
                      ShowingCase{"Shrunk", {9, 9}, {0, 0, 4, 5}, {0, 0, 4, 5}},
                      ShowingCase{"CutByTheWindow", {8, 8}, {-3, -2, 16, 16}, {0, 0, 10, 10}},
                      ShowingCase{"InsideAPartOfTheWindow", {6, 4}, {5, 3, 13, 9}, {4, 2, 15, 11}}),
    test_support::case_name);

}  // namespace
