// A saver run on the 16-colour VGA driver: each photo's first 16 colours go into the hardware,
// so the screen shows the photo's own colours, and the standard colours are back at the end.
#include <gtest/gtest.h>
#include <win16/module.h>

#include <utility>

#include "saver_scene.h"

namespace {

using scene::Near;

// Colours far from every one of the 16 standard VGA colours.
constexpr uint32_t ORANGE = 0xE08020;
constexpr uint32_t SEA = 0x20A0A0;

COLORREF AsColorRef(uint32_t rgb)
{
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

uint32_t AsRgb(COLORREF colour)
{
    return (static_cast<uint32_t>(GetRValue(colour)) << 16) |
           (static_cast<uint32_t>(GetGValue(colour)) << 8) | GetBValue(colour);
}

uint32_t NearestOnScreen(uint32_t rgb)
{
    HDC screen = GetDC(0);
    const COLORREF nearest = GetNearestColor(screen, AsColorRef(rgb));
    ReleaseDC(0, screen);
    return AsRgb(nearest);
}

TEST(SaverOnVga, LoadsEachPhotosColoursAndRestoresTheStandardOnes)
{
    test_support::PlatformSetup setup;
    setup.display = {640, 480};
    setup.resources = &ModuleResources;
    setup.system_ini = "[boot]\ndisplay.drv=vga.drv\n";
    test_support::HeadlessPlatform platform(setup);
    const std::string photos = platform.windows_directory() + "/photos";
    scene::WritePhotos(photos, {{"A.IMJ", 320, 240, ORANGE}, {"B.IMJ", 320, 240, SEA}});
    scene::WriteControlIni(platform.windows_directory(),
                           {{"IMAGE DIR", photos}, {"DISPLAY", "2004"}, {"CYCLE_DELAY", "1"}});
    ASSERT_FALSE(Near(NearestOnScreen(ORANGE), ORANGE, 24));

    scene::SaverRun run(platform);
    uint32_t nearestOrange = 0;
    uint32_t nearestSea = 0;
    run.ShotAt(600, "orange");
    run.At(600, [&] { nearestOrange = NearestOnScreen(ORANGE); });
    run.ShotAt(1700, "sea");
    run.At(1700, [&] { nearestSea = NearestOnScreen(SEA); });
    run.At(1800, [&] { platform.key(VK_SPACE, ' '); });
    EXPECT_EQ(run.Run(), 0);

    EXPECT_TRUE(Near(run.PixelOf("orange", 320, 240), ORANGE, 24));
    EXPECT_TRUE(Near(nearestOrange, ORANGE, 24));
    EXPECT_TRUE(Near(run.PixelOf("sea", 320, 240), SEA, 24));
    EXPECT_TRUE(Near(nearestSea, SEA, 24));
    // The driver's own colours again once the saver window is gone.
    EXPECT_FALSE(Near(NearestOnScreen(ORANGE), ORANGE, 24));
    EXPECT_FALSE(Near(NearestOnScreen(SEA), SEA, 24));
}

// The screen is filled in colour 0 around a photo smaller than it, and colour 0 is whatever
// the photo's palette puts first: the decoder puts black there.
TEST(SaverOnVga, KeepsTheSurroundOfASmallPhotoBlack)
{
    constexpr uint32_t BEIGE = 0xE0C8A0;
    test_support::PlatformSetup setup;
    setup.display = {640, 480};
    setup.resources = &ModuleResources;
    setup.system_ini = "[boot]\ndisplay.drv=vga.drv\n";
    test_support::HeadlessPlatform platform(setup);
    const std::string photos = platform.windows_directory() + "/photos";
    scene::WritePhotos(photos, {{"A.IMJ", 200, 150, ORANGE}, {"B.IMJ", 200, 150, BEIGE}});
    scene::WriteControlIni(platform.windows_directory(),
                           {{"IMAGE DIR", photos}, {"DISPLAY", "2004"}, {"CYCLE_DELAY", "1"}});

    scene::SaverRun run(platform);
    run.ShotAt(600, "orange");
    run.ShotAt(1700, "beige");
    run.At(1800, [&] { platform.key(VK_SPACE, ' '); });
    EXPECT_EQ(run.Run(), 0);

    for (const char* shot : {"orange", "beige"}) {
        for (const auto& [x, y] : {std::pair{5, 5}, std::pair{634, 474}, std::pair{320, 20}}) {
            EXPECT_EQ(run.PixelOf(shot, x, y), 0u) << shot << " at " << x << "," << y;
        }
    }
    EXPECT_TRUE(Near(run.PixelOf("orange", 320, 240), ORANGE, 24));
    EXPECT_TRUE(Near(run.PixelOf("beige", 320, 240), BEIGE, 24));
}

}  // namespace
