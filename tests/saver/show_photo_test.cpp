// One photo on the saver window: the loading screen, the decode, the black screen, the photo
// centred, and everything released again.
#include "slideshow/show_photo.h"

#include <gtest/gtest.h>
#include <jpeg_writer.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "gdi/surface_dc.h"
#include "host/saver_globals.h"
#include "kernel/global_memory.h"
#include "saver_fixture.h"
#include "settings/settings_store.h"
#include "slideshow/show_state.h"

namespace {

// Screen pixels are read as 0xRRGGBB with red in the highest byte, the reverse of a COLORREF.
constexpr uint32_t LOADING_BLUE = 0x0000FF;
constexpr uint32_t BLACK = 0x000000;

class ShowPhotoTest : public SaverFixture {
protected:
    void SetUp() override
    {
        MakeSaverWindow();
        // The extent holds the last coordinates, not the size: 639 and 479 for a screen of 640 x
        // 480. The centring sums below depend on this.
        ScreenExtent = POINT{639, 479};
        ScreenColors = 32767;
        SaverSettings.displayMode = DISPLAY_CYCLE;
        SaverSettings.colorFlag = COLOR_COLOR;
        m_photo = m_platform.windows_directory() + "/photo.imj";
        // Three bytes for each pixel. Only the first, red, is set, so the photo is one even red
        // that stands out from both the black and the blue screen.
        std::vector<uint8_t> red(320 * 240 * 3);
        for (size_t i = 0; i < red.size(); i += 3) {
            red[i] = 0xE0;
        }
        ASSERT_TRUE(
            photo_making::WriteJpegFile(m_photo.c_str(), red.data(), 320, 240, 95, false, false));
        m_broken = m_platform.windows_directory() + "/broken.imj";
        std::ofstream(m_broken) << "not a photo";
    }

    // Runs the pending messages first, so that the pixel is read after the painting is done.
    uint32_t Pixel(int x, int y)
    {
        m_platform.run_until_idle();
        return m_platform.screen_pixel(x, y);
    }

    std::string m_photo;
    std::string m_broken;
};

TEST_F(ShowPhotoTest, TheLoadingScreenIsBlueWithTheBitmapInTheMiddle)
{
    PaintLoadingScreen();
    m_platform.run_until_idle();
    const std::vector<uint32_t> screen = m_platform.screen();
    // The 164 x 72 bitmap at (639 - 164) / 2, (479 - 72) / 2; blue all around it.
    const RECT bitmap = {237, 203, 237 + 164, 203 + 72};
    int blueOutside = 0;
    int whiteInside = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            const uint32_t pixel = screen[static_cast<size_t>(y) * 640 + x];
            // The right and bottom edges lie outside the rectangle, so exactly 164 * 72 pixels
            // count as inside.
            const bool inside =
                x >= bitmap.left && x < bitmap.right && y >= bitmap.top && y < bitmap.bottom;
            // Each condition adds 1 when it is true and 0 when it is not.
            blueOutside += !inside && pixel == LOADING_BLUE;
            whiteInside += inside && pixel == 0xFFFFFF;
        }
    }
    // 307200 - 11808 = 295392, which is every pixel outside the bitmap, so a single one of another
    // colour fails the test.
    EXPECT_EQ(blueOutside, 640 * 480 - 164 * 72);
    // The white band with its line of text.
    EXPECT_GT(whiteInside, 164 * 10);
    // The counts cannot tell whether the text is right; the comparison with the stored picture
    // can.
    EXPECT_TRUE(test_support::matches_golden(
        m_platform, std::string(VORNELIX_SOURCE_DIR) + "/tests/saver/golden/loading_screen.png"));
}

TEST_F(ShowPhotoTest, DrawsThePhotoCentredOnBlackAndStampsTheCycle)
{
    ShowLoadingScreen = TRUE;
    LastPhotoTick = 0;
    ShowPhoto(m_photo.c_str());
    EXPECT_FALSE(ShowLoadingScreen);
    EXPECT_EQ(LastPhotoTick, GetTickCount());
    // The photo starts at (639 - 320) / 2 = 159 and (479 - 240) / 2 = 119 and ends at 478 and 358.
    // The four points lie just outside and just inside two opposite corners.
    EXPECT_EQ(Pixel(0, 0), BLACK);
    EXPECT_EQ(Pixel(158, 119), BLACK);
    // Compared with a lower bound and not with 0xE0, because JPEG and the screen's colours may
    // shift the value a little.
    EXPECT_GT((Pixel(159, 119) >> 16) & 0xFF, 0xC0u);
    EXPECT_GT((Pixel(478, 358) >> 16) & 0xFF, 0xC0u);
    EXPECT_EQ(Pixel(479, 359), BLACK);
}

TEST_F(ShowPhotoTest, APhotoThatDoesNotDecodeLeavesBlack)
{
    ShowLoadingScreen = TRUE;
    ShowPhoto(m_broken.c_str());
    EXPECT_FALSE(ShowLoadingScreen);
    // Both points lie where the loading bitmap was, so black here shows that the loading screen
    // was cleared although no photo followed.
    EXPECT_EQ(Pixel(320, 240), BLACK);
    EXPECT_EQ(Pixel(300, 230), BLACK);
}

// In the two other modes the tick must keep its value of 1234 for a good photo and for a broken
// one. In the cycle even a photo that does not decode sets it.
TEST_F(ShowPhotoTest, OnlyTheCycleStampsThePhoto)
{
    for (uint16_t mode : {DISPLAY_SELECT, DISPLAY_CALENDAR}) {
        SaverSettings.displayMode = mode;
        LastPhotoTick = 1234;
        ShowPhoto(m_photo.c_str());
        ShowPhoto(m_broken.c_str());
        EXPECT_EQ(LastPhotoTick, 1234u);
    }
    SaverSettings.displayMode = DISPLAY_CYCLE;
    m_platform.advance(500);
    ShowPhoto(m_broken.c_str());
    EXPECT_EQ(LastPhotoTick, GetTickCount());
}

TEST_F(ShowPhotoTest, ReleasesEverythingItTook)
{
    // Three colour depths with two colour flags give six rounds. Each takes its own counts before
    // the loading screen and the photos, so a failure names the combination that kept something.
    for (int16_t colors : {16, 256, 32767}) {
        for (uint16_t flag : {COLOR_COLOR, COLOR_GRAYSCALE}) {
            ScreenColors = colors;
            SaverSettings.colorFlag = flag;
            const int objects = gdi::live_object_count();
            const int dcs = gdi::live_dc_count();
            const size_t blocks = kernel::global_memory::live_block_count();
            ShowLoadingScreen = TRUE;
            ShowPhoto(m_photo.c_str());
            // The broken file ends the decode early, and that path has to release as much as the
            // successful one.
            ShowPhoto(m_broken.c_str());
            EXPECT_EQ(gdi::live_object_count(), objects) << colors << " " << flag;
            EXPECT_EQ(gdi::live_dc_count(), dcs) << colors << " " << flag;
            EXPECT_EQ(kernel::global_memory::live_block_count(), blocks) << colors << " " << flag;
        }
    }
}

}  // namespace
