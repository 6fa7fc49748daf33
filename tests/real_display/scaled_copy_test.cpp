// An emulated screen scaled up into a window: drawn whole it shows what SDL's own nearest-pixel
// scaling shows, and a changed part drawn alone, over the window pixels that show it, leaves the
// window as a whole drawing of the new image would.
#include "present/scaled_copy.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "present/screen_scale.h"
#include "test_support/case_name.h"

namespace {

// The surface's size is also the size of the random pictures, and the changed rectangle must lie
// inside it, because the part test indexes the pixels with it unchecked. In the last case columns
// 1 to 299 of 301 change, which leaves one old column at either side.
struct ScaledCase {
    const char* name;
    backend::Rect display;
    backend::Size screen;
    backend::Rect surface;  // on the screen
    bool full_screen;       // the window takes the display; else it stands on the scaled surface
    backend::Rect changed;  // on the surface
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const ScaledCase& c, std::ostream* out)
{
    *out << c.name;
}

struct Picture {
    std::vector<uint32_t> pixels;
    int width;
    int height;
    // The image points into the vector, so the picture must outlive it. The width is given again
    // at the end because rows follow each other without padding.
    sdl_backend::PresentedImage image() const { return {pixels.data(), width, height, width}; }
};

Picture random_picture(int width, int height, unsigned seed)
{
    // A fixed seed gives the same picture on every run. The top byte stays zero because RGB888
    // doesn't use it, while pixels_of hands on whole 32-bit values for comparison.
    std::mt19937 random(seed);
    Picture picture{std::vector<uint32_t>(static_cast<size_t>(width) * height), width, height};
    for (uint32_t& pixel : picture.pixels) pixel = random() & 0xFFFFFF;
    return picture;
}

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

SurfacePtr window_surface(const backend::Rect& window)
{
    return SurfacePtr(
        SDL_CreateRGBSurfaceWithFormat(0, window.width, window.height, 32, SDL_PIXELFORMAT_RGB888),
        SDL_FreeSurface);
}

std::vector<uint32_t> pixels_of(const SDL_Surface* surface)
{
    std::vector<uint32_t> pixels;
    for (int y = 0; y < surface->h; ++y) {
        // The pitch counts bytes and may be more than four times the width, so the row is found in
        // bytes before the cast and only the visible pixels are copied.
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
        pixels.insert(pixels.end(), row, row + surface->w);
    }
    return pixels;
}

class ScaledCopy : public ::testing::TestWithParam<ScaledCase> {
protected:
    void SetUp() override
    {
        const ScaledCase& c = GetParam();
        // The scale has to be set first, as both rectangles below come from it.
        scale = sdl_backend::ScreenScale(c.display, c.screen);
        window = c.full_screen ? c.display : scale.to_display(c.surface);
        shown = scale.to_display(c.surface);
        // SDL draws in window coordinates, so the window's origin is taken off: 1920 on the
        // display that starts there. A window standing on the scaled surface gets its place at 0,
        // 0.
        SDL_Rect at{shown.x - window.x, shown.y - window.y, shown.width, shown.height};
        place = at;
    }

    // The whole image as SDL scales it: black, and the image stretched over where it is shown.
    std::vector<uint32_t> as_sdl_scales(const Picture& picture) const
    {
        SurfacePtr target = window_surface(window);
        // This surface borrows the picture's pixels without copying them; the cast only satisfies
        // SDL's signature, since the blit just reads its source.
        SurfacePtr source(SDL_CreateRGBSurfaceWithFormatFrom(
                              const_cast<uint32_t*>(picture.pixels.data()), picture.width,
                              picture.height, 32, picture.width * 4, SDL_PIXELFORMAT_RGB888),
                          SDL_FreeSurface);
        SDL_SetSurfaceBlendMode(source.get(), SDL_BLENDMODE_NONE);
        SDL_FillRect(target.get(), nullptr, 0);
        // SDL_BlitScaled writes the clipped rectangle back into its argument, so it gets a copy
        // and the place stays as it was.
        SDL_Rect to = place;
        SDL_BlitScaled(source.get(), nullptr, target.get(), &to);
        return pixels_of(target.get());
    }

    sdl_backend::ScreenScale scale;
    backend::Rect window;
    backend::Rect shown;
    SDL_Rect place{};
};

TEST_P(ScaledCopy, WholeDrawingShowsWhatSdlScalingShows)
{
    const ScaledCase& c = GetParam();
    Picture picture = random_picture(c.surface.width, c.surface.height, 1);
    SurfacePtr target = window_surface(window);
    // Starting from white shows up any pixel left undrawn: the expected picture is black around
    // the image.
    SDL_FillRect(target.get(), nullptr, 0xFFFFFF);
    sdl_backend::draw_scaled(target.get(), picture.image(), place,
                             {0, 0, window.width, window.height});
    EXPECT_EQ(pixels_of(target.get()), as_sdl_scales(picture));
}

TEST_P(ScaledCopy, ChangedPartDrawnAloneGivesTheWholeDrawing)
{
    const ScaledCase& c = GetParam();
    Picture before = random_picture(c.surface.width, c.surface.height, 1);
    Picture after = before;
    Picture changes = random_picture(c.surface.width, c.surface.height, 2);
    for (int y = c.changed.y; y < c.changed.y + c.changed.height; ++y) {
        for (int x = c.changed.x; x < c.changed.x + c.changed.width; ++x) {
            after.pixels[y * after.width + x] = changes.pixels[y * after.width + x];
        }
    }
    SurfacePtr target = window_surface(window);
    sdl_backend::draw_scaled(target.get(), before.image(), place,
                             {0, 0, window.width, window.height});
    // The image's place, its size and the change give the window rectangle to redraw.
    SDL_Rect part = sdl_backend::showing(place, {c.surface.width, c.surface.height}, c.changed,
                                         {0, 0, window.width, window.height});
    ASSERT_GT(part.w, 0);
    // The part stays near the change: a screen pixel is at most three desktop pixels wide here.
    EXPECT_LE(part.w, c.changed.width * 3);
    // The whole new image is passed, but only the part is drawn. Too small a part would leave
    // pixels of the old picture, which the comparison finds; one too wide would still compare
    // equal, hence the width check above.
    sdl_backend::draw_scaled(target.get(), after.image(), place, part);
    EXPECT_EQ(pixels_of(target.get()), as_sdl_scales(after));
}

// The ratios are whole and broken: 1280 / 640 is 2, 1080 / 480 is 2.25 and 768 / 480 is 1.6. The
// changes include a full-height strip at the left edge, the bottom right corner (633 + 7 = 640,
// 471 + 9 = 480) and a single row.
INSTANTIATE_TEST_SUITE_P(
    Displays, ScaledCopy,
    ::testing::Values(
        ScaledCase{"VgaOnFullHd",
                   {0, 0, 1920, 1080},
                   {640, 480},
                   {0, 0, 640, 480},
                   true,
                   {101, 37, 13, 7}},
        ScaledCase{
            "VgaOnWide", {0, 0, 1280, 800}, {640, 480}, {0, 0, 640, 480}, true, {0, 0, 5, 480}},
        ScaledCase{
            "VgaOnLaptop", {0, 0, 1366, 768}, {640, 480}, {0, 0, 640, 480}, true, {633, 471, 7, 9}},
        ScaledCase{"VgaOnSecondPlace",
                   {1920, 0, 1280, 1024},
                   {640, 480},
                   {0, 0, 640, 480},
                   true,
                   {300, 200, 33, 1}},
        ScaledCase{"DialogOnVgaOnWide",
                   {0, 0, 1280, 800},
                   {640, 480},
                   {123, 77, 301, 203},
                   false,
                   {1, 2, 299, 3}}),
    test_support::case_name);

}  // namespace
