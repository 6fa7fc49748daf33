// IMAGE_EXPAND_MEM on the running platform: the screen it fits photos to is the platform's,
// its settings come from win.ini, and what it returns draws on the screen as a saver draws it.
#include <memory>

#include "decoded_image.h"
#include "kernel/global_memory.h"
#include "test_photos.h"
#include "test_support/headless_platform.h"
#include "wimjexp.h"
#include "win16/gdi.h"
#include "win16/kernel.h"
#include "win16/user.h"

namespace wimjexp_test {
namespace {

// Runs IMAGE_EXPAND_MEM against a headless platform, on photos written to a temporary directory.
// Most tests write a photo and go through expand(), which makes the call and hands the resulting
// block and palette to a DecodedImage for checking. Settings written to win.ini count from the
// next call, so one test can decode the same file under several settings. The 256-colour tests go
// further: one draws the block through GDI and samples the screen, the other reads it back as a
// bitmap file. Images are locals of the test body, so they are gone before TearDown compares the
// count of live global blocks.
constexpr DWORD FLAGS = IMJ_DITHER | IMJ_OPTIMIZED_PALETTE;

class ImageExpandMem : public testing::Test {
protected:
    // A derived fixture passes its own setup here, because the platform is built with the fixture
    // and cannot be given another display later.
    explicit ImageExpandMem(const test_support::PlatformSetup& setup = {}) : platform(setup) {}
    // Counted after the platform is constructed, so blocks it already holds belong to the
    // baseline.
    void SetUp() override { m_blocks = kernel::global_memory::live_block_count(); }
    void TearDown() override
    {
        EXPECT_EQ(kernel::global_memory::live_block_count(), m_blocks) << "a block was left";
    }

    // The call as the saver makes it; nullptr when it fails.
    std::unique_ptr<DecodedImage> expand(const std::string& path, DWORD options)
    {
        HGLOBAL image = 0;
        // Room for a full palette: the LOGPALETTE's two leading words and 256 entries of 4 bytes
        // take 1028 bytes.
        std::array<uint8_t, 1032> palette{};
        const int16_t result = IMAGE_EXPAND_MEM(
            path.c_str(), &image, 0, reinterpret_cast<LPLOGPALETTE>(palette.data()), options, 0);
        // EXPECT rather than ASSERT, since ASSERT returns without a value and this function has
        // one to return. Callers therefore have to assert on the pointer before using it.
        EXPECT_GE(result, 0) << path;
        if (result < 0) return nullptr;
        return std::make_unique<DecodedImage>(image, palette);
    }

    test_support::HeadlessPlatform platform;
    TempDir dir;

private:
    size_t m_blocks = 0;
};

TEST_F(ImageExpandMem, FitsPhotosToThePlatformsScreen)
{
    write_photo(dir.path("p.imj"), photo(1280, 720));
    auto image = expand(dir.path("p.imj"), IMJ_DEPTH_256 | FLAGS);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 640);
    EXPECT_EQ(image->height(), 360);
}

TEST_F(ImageExpandMem, TakesItsSettingsFromWinIni)
{
    photo_making::JpegWriteOptions options;
    // Orientation 6 means the stored picture is shown after a quarter turn clockwise, so 720 x
    // 1280 in the file becomes 1280 x 720.
    options.exif_orientation = 6;
    write_photo(dir.path("p.imj"), photo(720, 1280), options);
    ASSERT_TRUE(WriteProfileString("WIMJEXP", "FitToScreen", "0"));
    auto whole = expand(dir.path("p.imj"), IMJ_DEPTH_TRUECOLOR);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->width(), 1280);
    EXPECT_EQ(whole->height(), 720);
    // FitToScreen is still 0 here, so the stored 720 x 1280 comes back neither turned nor reduced.
    ASSERT_TRUE(WriteProfileString("WIMJEXP", "ApplyOrientation", "0"));
    auto stored = expand(dir.path("p.imj"), IMJ_DEPTH_TRUECOLOR);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->width(), 720);
    EXPECT_EQ(stored->height(), 1280);
}

TEST_F(ImageExpandMem, EnlargesSmallPhotosOnlyWhenWinIniAsks)
{
    write_photo(dir.path("p.imj"), photo(320, 180));
    auto as_stored = expand(dir.path("p.imj"), IMJ_DEPTH_16 | FLAGS);
    ASSERT_TRUE(as_stored);
    EXPECT_EQ(as_stored->width(), 320);
    EXPECT_EQ(as_stored->height(), 180);
    ASSERT_TRUE(WriteProfileString("WIMJEXP", "EnlargePhotos", "1"));
    auto enlarged = expand(dir.path("p.imj"), IMJ_DEPTH_16 | FLAGS);
    ASSERT_TRUE(enlarged);
    // The width allows a factor of 640 / 320 = 2, and the same factor takes the height from 180 to
    // 360.
    EXPECT_EQ(enlarged->width(), 640);
    EXPECT_EQ(enlarged->height(), 360);
}

TEST_F(ImageExpandMem, RefusesReservedArgumentsThatAreNotZero)
{
    write_photo(dir.path("p.imj"), photo(32, 24));
    HGLOBAL image = 0;
    std::array<uint8_t, 1032> palette{};
    auto* buffer = reinterpret_cast<LPLOGPALETTE>(palette.data());
    // Each reserved argument is set to 1 on its own, so a check on one cannot hide a missing check
    // on the other.
    EXPECT_EQ(IMAGE_EXPAND_MEM(dir.path("p.imj").c_str(), &image, 1, buffer, IMJ_DEPTH_256, 0),
              IMJ_ERR_OPTIONS);
    EXPECT_EQ(IMAGE_EXPAND_MEM(dir.path("p.imj").c_str(), &image, 0, buffer, IMJ_DEPTH_256, 1),
              IMJ_ERR_OPTIONS);
    // A refused call leaves the handle at 0, so the caller has nothing to free.
    EXPECT_EQ(image, 0);
}

TEST_F(ImageExpandMem, ReadsPathsWithBackslashes)
{
    write_photo(dir.path("p.imj"), photo(32, 24));
    std::string path = dir.path("p.imj");
    for (char& c : path)
        if (c == '/') c = '\\';
    EXPECT_TRUE(expand(path, IMJ_DEPTH_16 | FLAGS));
}

// The saver's drawing on a 256-colour display: the photo's palette selected and realised, the
// DIB drawn with SetDIBitsToDevice; the screen then shows the photo's colours.
class OnA256ColourDisplay : public ImageExpandMem {
protected:
    OnA256ColourDisplay() : ImageExpandMem({{640, 480}, nullptr, "[boot]\ndisplay.drv=svga256.drv"})
    {
    }
};

TEST_F(OnA256ColourDisplay, TheBlockAndPaletteDrawThePhoto)
{
    // Colours that are none of the display's 20 static ones: the photo's palette must be in use.
    write_photo(
        dir.path("p.imj"),
        four_colours(64, 32, {Rgb{200, 100, 50}, {50, 150, 200}, {120, 40, 160}, {230, 210, 90}}));
    auto image = expand(dir.path("p.imj"), IMJ_DEPTH_256 | FLAGS);
    ASSERT_TRUE(image);
    WNDCLASS type{};
    type.lpfnWndProc = DefWindowProc;
    type.hInstance = platform.instance();
    type.lpszClassName = "PhotoWindow";
    ASSERT_NE(RegisterClass(&type), 0);
    // A popup without border or caption has its client area at the window's corner. Placed at 0,
    // 0, its client coordinates are also the screen coordinates sampled below.
    HWND window = CreateWindow("PhotoWindow", "", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, 0, 0,
                               platform.instance(), nullptr);
    ASSERT_NE(window, 0);
    platform.run_until_idle();

    HPALETTE palette = CreatePalette(image->logical_palette());
    ASSERT_NE(palette, 0);
    HDC dc = GetDC(window);
    // The palette must be selected and realised before drawing, because the DIB's RGB colours are
    // matched against the palette of the DC.
    HPALETTE previous = SelectPalette(dc, palette, FALSE);
    RealizePalette(dc);
    const auto* info = reinterpret_cast<const BITMAPINFO*>(image->block_bytes());
    EXPECT_EQ(SetDIBitsToDevice(dc, 10, 20, 64, 32, 0, 0, 0, 32, image->bits, info, DIB_RGB_COLORS),
              32);
    // Puts the old palette back first, since a palette must not be deleted while a DC has it
    // selected.
    SelectPalette(dc, previous, FALSE);
    ReleaseDC(window, dc);
    DeleteObject(palette);
    platform.run_until_idle();

    // The centre of each 32 x 16 quarter, offset by the drawing position 10, 20. Centres stay
    // clear of the edges, where JPEG mixes neighbouring colours. The values are the four colours
    // above in hex: 200, 100, 50 is 0xC86432.
    const struct {
        int x, y;
        uint32_t colour;
    } spots[] = {{10 + 16, 20 + 8, 0xC86432},
                 {10 + 48, 20 + 8, 0x3296C8},
                 {10 + 16, 20 + 24, 0x7828A0},
                 {10 + 48, 20 + 24, 0xE6D25A}};
    for (const auto& spot : spots) {
        const uint32_t got = platform.screen_pixel(spot.x, spot.y);
        // Compares blue, green and red separately; the tolerance of 12 leaves room for JPEG loss
        // and palette reduction.
        for (int shift : {0, 8, 16})
            EXPECT_NEAR(int(got >> shift & 255), int(spot.colour >> shift & 255), 12)
                << std::hex << got << " at " << std::dec << spot.x << "," << spot.y;
    }
    DestroyWindow(window);
}

TEST_F(OnA256ColourDisplay, TheBlockIsABitmapFileBehindAFileHeader)
{
    // An odd width makes row padding matter: 37 pixels take 111 bytes at 24 bits, padded to 112,
    // and 19 bytes at 4 bits, padded to 20.
    write_photo(dir.path("p.imj"), photo(37, 21));
    for (DWORD options : {DWORD(IMJ_DEPTH_TRUECOLOR), IMJ_DEPTH_256 | FLAGS, IMJ_DEPTH_16 | FLAGS,
                          IMJ_DEPTH_GRAY | FLAGS}) {
        auto image = expand(dir.path("p.imj"), options);
        ASSERT_TRUE(image);
        // The file as the wallpaper export writes it.
        const DWORD size = image->block_size();
        Bytes file(14 + size);
        // Pixels follow the file header, the info header and the colour table. Without a table
        // that is 14 + 40 = 54.
        const DWORD offset = 14 + image->header.biSize + 4 * image->header.biClrUsed;
        const BITMAPFILEHEADER header{0x4D42, 14 + size, 0, 0, offset};
        std::memcpy(file.data(), &header, 14);
        std::memcpy(file.data() + 14, image->block_bytes(), size);

        // Read back as a bitmap reader would: the header, then each pixel through the table.
        BITMAPINFOHEADER info;
        std::memcpy(&info, file.data() + 14, sizeof info);
        ASSERT_EQ(info.biSize, 40u);
        ASSERT_EQ(info.biPlanes, 1);
        ASSERT_EQ(info.biCompression, DWORD(BI_RGB));
        ASSERT_TRUE(info.biBitCount == 4 || info.biBitCount == 8 || info.biBitCount == 24);
        ASSERT_LE(info.biClrUsed, info.biBitCount == 24 ? 0u : 1u << info.biBitCount);
        const size_t stride = (size_t(info.biWidth) * info.biBitCount + 31) / 32 * 4;
        ASSERT_GE(file.size(), offset + stride * size_t(info.biHeight));
        // The step of 3 visits even and odd columns alike, so both halves of a 4-bit byte are
        // read.
        for (int y = 0; y < info.biHeight; y += 5)
            for (int x = 0; x < info.biWidth; x += 3) {
                // Rows are stored bottom up, so y = 0 is the last row in the file.
                const uint8_t* row = file.data() + offset + stride * size_t(info.biHeight - 1 - y);
                Rgb got;
                if (info.biBitCount == 24) {
                    got = {row[3 * x + 2], row[3 * x + 1], row[3 * x]};
                } else {
                    // At 4 bits the even pixel is in the high half of its byte: x = 6 is the high
                    // half of byte 3, x = 9 the low half of byte 4.
                    const int index = info.biBitCount == 8 ? row[x]
                                      : x % 2 == 0         ? row[x / 2] >> 4
                                                           : row[x / 2] & 15;
                    ASSERT_LT(DWORD(index), info.biClrUsed);
                    const uint8_t* quad = file.data() + 14 + 40 + 4 * index;
                    got = {quad[2], quad[1], quad[0]};
                }
                const Rgb want = image->pixel(x, y);
                EXPECT_TRUE(got.r == want.r && got.g == want.g && got.b == want.b);
            }
    }
}

}  // namespace
}  // namespace wimjexp_test
