// The wallpaper export: the photo that the display mode chooses, decoded for the display,
// written as vornelix.bmp in the Windows directory and opened by a standard reader with the
// photo's pixels; the setting and the desktop's background (the image the backend is asked to
// show) only after a complete file, and a message box when it cannot be written.
#include "config/wallpaper_export.h"

#include <gtest/gtest.h>
#include <jpeg_writer.h>
#include <sys/resource.h>
#include <win16/module.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "config/wait_cursor.h"
#include "host/saver_globals.h"
#include "saver_fixture.h"
#include "settings/photo_catalog.h"
#include "settings/settings_store.h"
#include "slideshow/photo_choice.h"
#include "test_support/case_name.h"
#include "test_support/message_box.h"

namespace {

namespace fs = std::filesystem;

// Colours are 0xRRGGBB, the layout that WritePhoto takes apart and ReadWithPil puts together
// again.
constexpr uint32_t RED = 0xD02020;
constexpr uint32_t BLUE = 0x2040D0;
constexpr uint32_t GREEN = 0x20B040;
// The halves meet at x = 32, a multiple of both 8 and 16, so no JPEG block holds both colours and
// the two do not bleed into each other.
constexpr int PHOTO_WIDTH = 64;
constexpr int PHOTO_HEIGHT = 48;

// A photo whose left half is one colour and right half another.
void WritePhoto(const std::string& path, uint32_t left, uint32_t right)
{
    // Three bytes a pixel in the order red, green, blue, row after row without padding.
    std::vector<uint8_t> pixels;
    for (int y = 0; y < PHOTO_HEIGHT; ++y) {
        for (int x = 0; x < PHOTO_WIDTH; ++x) {
            const uint32_t colour = x < PHOTO_WIDTH / 2 ? left : right;
            pixels.push_back(static_cast<uint8_t>(colour >> 16));
            pixels.push_back(static_cast<uint8_t>(colour >> 8));
            pixels.push_back(static_cast<uint8_t>(colour));
        }
    }
    // ASSERT_TRUE returns from the function it stands in, which is why this one returns void. The
    // caller goes on after a failure, with the test already marked as failed.
    ASSERT_TRUE(photo_making::WriteJpegFile(path.c_str(), pixels.data(), PHOTO_WIDTH, PHOTO_HEIGHT,
                                            95, false, false));
}

// Compares channel by channel, since JPEG coding does not give back the exact colour. With a
// tolerance of 12, a red of 0xD0 (208) may come back as 196 to 220.
bool Near(uint32_t a, uint32_t b, int tolerance)
{
    for (int shift : {0, 8, 16}) {
        // Both channels become int before the subtraction; as unsigned numbers, a smaller minus a
        // larger one would wrap to a huge value.
        const int difference =
            static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (std::abs(difference) > tolerance) {
            return false;
        }
    }
    return true;
}

// The weights add up to 1000, so white stays 255. RED (208, 32, 32) gives 84624 / 1000 = 84 and
// BLUE (32, 64, 208) gives 70. The two greys are 14 apart, just over the tolerance of 12 used in
// the test, so swapped halves do not pass as correct.
uint32_t Grey(uint32_t colour)
{
    const int r = (colour >> 16) & 0xFF;
    const int g = (colour >> 8) & 0xFF;
    const int b = colour & 0xFF;
    const auto y = static_cast<uint32_t>((299 * r + 587 * g + 114 * b) / 1000);
    return y << 16 | y << 8 | y;
}

// What Python's imaging library reads from the file.
struct Read {
    // Stays false when the reader cannot be started, prints nothing, or reports a format other
    // than BMP, so tests check it before they trust the pixels.
    bool opened = false;
    int width = 0;
    int height = 0;
    uint32_t left = 0;
    uint32_t right = 0;
};

Read ReadWithPil(const std::string& path)
{
    // The points x = 8 and x = 56 in row 24 lie well inside the two halves. load() forces the
    // pixels to be decoded, because open() alone reads little more than the header, and
    // convert('RGB') turns palette indexes into colours.
    const std::string command =
        "/usr/bin/python3 -c \"import sys; from PIL import Image; "
        "im = Image.open(sys.argv[1]); im.load(); rgb = im.convert('RGB'); "
        "l = rgb.getpixel((8, 24)); r = rgb.getpixel((56, 24)); "
        "print(im.format, im.size[0], im.size[1], *l, *r)\" '" +
        path + "' 2>/dev/null";
    Read read;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return read;
    }
    std::array<char, 256> line{};
    // The result is kept instead of tested at once, so that pclose runs on both paths. If Python
    // fails, it prints no line and fgets returns null.
    const bool got = fgets(line.data(), line.size(), pipe) != nullptr;
    pclose(pipe);
    std::array<char, 16> format{};
    int l[3] = {};
    int r[3] = {};
    // "%15s" leaves room for the zero in the 16 characters of format. The nine fields are the
    // format, two sizes and two triples of channels; a shorter line leaves opened false.
    if (got && std::sscanf(line.data(), "%15s %d %d %d %d %d %d %d %d", format.data(), &read.width,
                           &read.height, &l[0], &l[1], &l[2], &r[0], &r[1], &r[2]) == 9) {
        read.opened = std::string(format.data()) == "BMP";
        read.left = static_cast<uint32_t>(l[0] << 16 | l[1] << 8 | l[2]);
        read.right = static_cast<uint32_t>(r[0] << 16 | r[1] << 8 | r[2]);
    }
    return read;
}

// A file that does not exist gives an empty string, which BitCount relies on.
std::string FileText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Sets up two photos that can be told apart by their left half: index 0 is red and blue, index 1
// green and red. In DISPLAY_SELECT mode photoIndex decides between them, so a test changes the
// photo by changing one number.
class WallpaperExport : public SaverFixture {
protected:
    void SetUp() override
    {
        m_photos = m_platform.windows_directory() + "/photos";
        fs::create_directories(m_photos);
        WritePhoto(m_photos + "/AB2601.IMJ", RED, BLUE);
        WritePhoto(m_photos + "/AB2602.IMJ", GREEN, RED);
        lstrcpy(SaverSettings.imageDir.data(), m_photos.c_str());
        lstrcpy(PhotoCatalog[0].data(), "AB2601.IMJ");
        lstrcpy(PhotoCatalog[1].data(), "AB2602.IMJ");
        SaverSettings.displayMode = DISPLAY_SELECT;
        SaverSettings.colorFlag = COLOR_COLOR;
        SaverSettings.photoIndex = 0;
        m_dialog = CreateWindow("STATIC", "Brevanto", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, 0, 0,
                                AppInstance, nullptr);
    }

    // Native and Api name the same file. The tests expect the backslash form in the Wallpaper
    // setting and the host's form in what the backend is asked to show.
    std::string Native() const { return m_platform.windows_directory() + "/vornelix.bmp"; }
    std::string Api() const { return m_platform.windows_directory() + "\\vornelix.bmp"; }
    // The temporary file that must be gone after an export, whether it succeeded or failed.
    bool Leftover() const { return fs::exists(m_platform.windows_directory() + "/vornelix.tmp"); }

    std::string WallpaperSetting() const
    {
        std::array<char, 512> value{};
        GetProfileString("Desktop", "Wallpaper", "<none>", value.data(),
                         static_cast<int16_t>(value.size()));
        return value.data();
    }

    // The requests in the order they came, repeated ones included, so a test can check how often
    // the desktop was asked as well as for what.
    const std::vector<std::string>& DesktopWallpapers() const
    {
        return m_platform.backend().desktop_wallpapers();
    }

    // The bit count of the DIB in the written file.
    WORD BitCount() const
    {
        // The file header takes 14 bytes and biBitCount lies 14 bytes into the BITMAPINFOHEADER,
        // hence byte 28. Its low byte is enough for the depths used here. A missing or short file
        // gives 0, which matches no expected depth.
        const std::string bytes = FileText(Native());
        return bytes.size() < 30 ? 0 : static_cast<WORD>(static_cast<uint8_t>(bytes[28]));
    }

    std::string m_photos;
    HWND m_dialog = 0;
};

TEST_F(WallpaperExport, WritesTheChosenPhotoAndMakesItTheWallpaper)
{
    ExportWallpaper(m_dialog);
    const Read read = ReadWithPil(Native());
    ASSERT_TRUE(read.opened) << "the standard reader opens the file";
    EXPECT_EQ(read.width, PHOTO_WIDTH);
    EXPECT_EQ(read.height, PHOTO_HEIGHT);
    EXPECT_TRUE(Near(read.left, RED, 12)) << std::hex << read.left;
    EXPECT_TRUE(Near(read.right, BLUE, 12)) << std::hex << read.right;
    EXPECT_EQ(BitCount(), 24) << "a true-colour display takes the photo in true colour";
    EXPECT_EQ(WallpaperSetting(), Api());
    // The comparison with a list of one also proves that the desktop was asked a single time.
    EXPECT_EQ(DesktopWallpapers(), std::vector<std::string>{Native()});
    EXPECT_FALSE(Leftover());
}

TEST_F(WallpaperExport, BfSizeIsTheFilesLength)
{
    ExportWallpaper(m_dialog);
    const std::string bytes = FileText(Native());
    ASSERT_GE(bytes.size(), 14u);
    uint32_t bfSize = 0;
    // bfSize is stored low byte first at offset 2, so the loop starts from the highest byte. For
    // this photo in 24 bits the file has 54 + 48 * 192 = 9270 bytes, stored as 36 24 00 00 in hex.
    for (int i = 3; i >= 0; --i) {
        bfSize = bfSize << 8 | static_cast<uint8_t>(bytes[2 + i]);
    }
    EXPECT_EQ(bfSize, bytes.size());
}

TEST_F(WallpaperExport, ASecondExportReplacesTheFirstUnderTheSameName)
{
    ExportWallpaper(m_dialog);
    // The second photo has a green left half, so a file left over from the first export would fail
    // the colour check.
    SaverSettings.photoIndex = 1;
    ExportWallpaper(m_dialog);
    const Read read = ReadWithPil(Native());
    EXPECT_TRUE(Near(read.left, GREEN, 12)) << std::hex << read.left;
    EXPECT_EQ(WallpaperSetting(), Api());
    // Both exports use the same path, so the second entry is what shows that the desktop was told
    // again after the content changed.
    EXPECT_EQ(DesktopWallpapers(), (std::vector<std::string>{Native(), Native()}));
}

TEST_F(WallpaperExport, GrayscaleWritesTheGreyPhoto)
{
    SaverSettings.colorFlag = COLOR_GRAYSCALE;
    ExportWallpaper(m_dialog);
    const Read read = ReadWithPil(Native());
    ASSERT_TRUE(read.opened);
    // The grey photo is stored with 8 bits a pixel although this display would take 24.
    EXPECT_EQ(BitCount(), 8);
    EXPECT_TRUE(Near(read.left, Grey(RED), 12)) << std::hex << read.left;
    EXPECT_TRUE(Near(read.right, Grey(BLUE), 12)) << std::hex << read.right;
}

TEST_F(WallpaperExport, CalendarWithoutAMatchExportsTheFirstPhoto)
{
    SaverSettings.displayMode = DISPLAY_CALENDAR;
    // July 2025, the year counted from 1900. Neither catalog name carries 2507, so the export
    // falls back to index 0.
    CurrentDate = [] { return CalendarDate{7, 125}; };
    ExportWallpaper(m_dialog);
    // CurrentDate is global and outlives the test, so it is put back before the checks.
    CurrentDate = LocalDate;
    EXPECT_TRUE(Near(ReadWithPil(Native()).left, RED, 12));
}

TEST_F(WallpaperExport, CalendarExportsThePhotoOfTheMonth)
{
    SaverSettings.displayMode = DISPLAY_CALENDAR;
    // February 2026, which matches the 2602 in the second name. photoIndex is still 0, so a green
    // left half proves that the date chose the photo.
    CurrentDate = [] { return CalendarDate{2, 126}; };
    ExportWallpaper(m_dialog);
    CurrentDate = LocalDate;
    EXPECT_TRUE(Near(ReadWithPil(Native()).left, GREEN, 12));
}

TEST_F(WallpaperExport, APhotoPastTheEndExportsNothing)
{
    // SetUp fills entries 0 and 1 of the catalog, so index 5 names no photo. The export must then
    // leave the file, the setting and the desktop alone.
    SaverSettings.photoIndex = 5;
    ExportWallpaper(m_dialog);
    EXPECT_FALSE(fs::exists(Native()));
    EXPECT_FALSE(Leftover());
    EXPECT_EQ(WallpaperSetting(), "<none>");
    EXPECT_TRUE(DesktopWallpapers().empty());
}

TEST_F(WallpaperExport, AFailedWriteLeavesTheOldFileAndTheSetting)
{
    ExportWallpaper(m_dialog);
    const std::string before = FileText(Native());
    // If the first file were no larger than the limit set below, the second export would succeed
    // and the test would prove nothing.
    ASSERT_GT(before.size(), 4096u);
    // A disk that takes no more than 4 KB of a file, as a full one would.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // With SIGXFSZ ignored, a write past the soft limit returns an error; by default the signal
    // would end the test process. The hard limit stays as it was, so that the soft one can be
    // raised again afterwards.
    const rlimit full{4096, limit.rlim_max};
    setrlimit(RLIMIT_FSIZE, &full);
    SaverSettings.photoIndex = 1;
    std::string told;
    // Has to be scheduled before the export, which does not return while its message box is open.
    // The action reads the text and then presses Enter to close the box; told is captured by
    // reference and is filled by the time the export returns.
    At(100, [&] {
        told = test_support::read_message_box(GetActiveWindow()).text;
        m_platform.key(VK_RETURN);
    });
    ExportWallpaper(m_dialog);
    // The limit holds for the whole process, so it is lifted before the checks and before other
    // tests write files.
    setrlimit(RLIMIT_FSIZE, &limit);
    EXPECT_EQ(told,
              "The wallpaper could not be saved.\n\nCheck that the Windows directory can be "
              "written, and then try again.");
    EXPECT_EQ(FileText(Native()), before) << "the old file is whole";
    EXPECT_FALSE(Leftover());
    // Still the value from the first, successful export.
    EXPECT_EQ(WallpaperSetting(), Api());
    EXPECT_EQ(DesktopWallpapers(), std::vector<std::string>{Native()})
        << "the desktop was asked once";
}

TEST_F(WallpaperExport, TheHourglassAndTheCaptureLastOnlyForTheExport)
{
    // A known cursor is set first, so that there is a definite handle to come back to. LoadCursor
    // gives the same shared handle for the same system cursor, which is what makes the comparisons
    // valid.
    const HCURSOR arrow = LoadCursor(0, IDC_ARROW);
    SetCursor(arrow);
    ShowWaitCursor(m_dialog);
    EXPECT_EQ(GetCursor(), LoadCursor(0, IDC_WAIT));
    EXPECT_EQ(GetCapture(), m_dialog);
    RestoreCursor();
    EXPECT_EQ(GetCursor(), arrow);
    EXPECT_EQ(GetCapture(), 0);
    // The pair was tested alone above; now the export has to put back the cursor and release the
    // capture by itself.
    ExportWallpaper(m_dialog);
    EXPECT_EQ(GetCursor(), arrow);
    EXPECT_EQ(GetCapture(), 0);
}

// The display's own colour count decides the depth, as it does for the slide show.
struct DisplayCase {
    const char* name;
    const char* driver;
    // The depth expected in the written file, which follows the display and not the photo.
    WORD bitCount;
};

void PrintTo(const DisplayCase& c, std::ostream* out)
{
    *out << c.name;
}

// Not based on SaverFixture, because the driver has to be named in the setup before the platform
// starts.
class WallpaperOnDisplay : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(WallpaperOnDisplay, TakesTheDepthOfTheDisplay)
{
    // A platform of its own, started on the display driver of the case.
    test_support::PlatformSetup setup;
    setup.resources = &ModuleResources;
    setup.system_ini = std::string("[boot]\ndisplay.drv=") + GetParam().driver;
    test_support::HeadlessPlatform platform(setup);
    // The window below is created with this global, so it must first refer to the platform of this
    // test.
    AppInstance = platform.instance();
    const std::string photos = platform.windows_directory() + "/photos";
    fs::create_directories(photos);
    WritePhoto(photos + "/AB2601.IMJ", RED, BLUE);
    lstrcpy(SaverSettings.imageDir.data(), photos.c_str());
    lstrcpy(PhotoCatalog[0].data(), "AB2601.IMJ");
    SaverSettings.displayMode = DISPLAY_CYCLE;
    SaverSettings.colorFlag = COLOR_COLOR;
    const HWND dialog = CreateWindow("STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, 0, 0,
                                     AppInstance, nullptr);
    ExportWallpaper(dialog);
    const std::string path = platform.windows_directory() + "/vornelix.bmp";
    const Read read = ReadWithPil(path);
    // Stops here if there is no readable file, because the next check indexes byte 28 of its
    // content.
    ASSERT_TRUE(read.opened);
    EXPECT_EQ(static_cast<uint8_t>(FileText(path)[28]), GetParam().bitCount);
    EXPECT_EQ(read.width, PHOTO_WIDTH);
    // Fewer colours come nearer only; the halves stay apart.
    EXPECT_GT(read.left >> 16 & 0xFF, read.right >> 16 & 0xFF) << std::hex << read.left;
    // In the photo blue is 0xD0 on the right and 0x20 on the left, a gap wide enough to keep its
    // order even in 16 colours, where a tolerance like that of Near would be too strict.
    EXPECT_GT(read.right & 0xFF, read.left & 0xFF) << std::hex << read.right;
}

INSTANTIATE_TEST_SUITE_P(Drivers, WallpaperOnDisplay,
                         ::testing::Values(DisplayCase{"TrueColour", "other.drv", 24},
                                           DisplayCase{"Colours256", "svga256.drv", 8},
                                           DisplayCase{"Vga", "vga.drv", 4}),
                         test_support::case_name);

}  // namespace
