// LoadBitmap from the module's resources, and the driver that system.ini and the environment
// choose.
#include <cstring>
#include <ostream>
#include <vector>

#include "gdi_fixture.h"
#include "kernel_session.h"
#include "test_support/case_name.h"
#include "win16/kernel.h"

namespace {

// A bitmap file of 3 x 2 pixels at 8 bits with a 256-entry colour table: top row red, green,
// blue; bottom row white, black, red.
std::vector<uint8_t> bitmap_file()
{
    // Three 8-bit pixels take 3 bytes, and DIB rows are padded to a multiple of 4, hence the
    // stride.
    const size_t table = 256 * 4, stride = 4;
    // 14 + 40 + 1024 + 8 = 1086 bytes, all zero at first, so the padding and the unused colour
    // entries need no further writing.
    std::vector<uint8_t> file(14 + 40 + table + stride * 2);
    BITMAPFILEHEADER fh{0x4D42, static_cast<DWORD>(file.size()), 0, 0,
                        static_cast<DWORD>(14 + 40 + table)};
    // The positive height of 2 means that rows are stored from the bottom up. With zero colours
    // used, an 8-bit bitmap has the full 256-entry table, which is why five entries alone would
    // not do.
    BITMAPINFOHEADER ih{40, 3, 2, 1, 8, BI_RGB, 0, 0, 0, 0, 0};
    std::memcpy(file.data(), &fh, 14);
    std::memcpy(file.data() + 14, &ih, 40);
    const uint32_t colors[5] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000};
    for (int i = 0; i < 5; ++i) {
        // Colour entries are stored as blue, green, red and a reserved zero: 0xFF0000 becomes the
        // bytes 00 00 FF 00.
        uint8_t* e = file.data() + 54 + i * 4;
        e[0] = static_cast<uint8_t>(colors[i]);
        e[1] = static_cast<uint8_t>(colors[i] >> 8);
        e[2] = static_cast<uint8_t>(colors[i] >> 16);
    }
    uint8_t* bits = file.data() + 54 + table;
    // Each byte is an index into the five colours above, so {3, 4, 0} is white, black, red. The
    // bottom row goes first in the file.
    const uint8_t bottom[3] = {3, 4, 0}, top[3] = {0, 1, 2};
    std::memcpy(bits, bottom, 3);
    std::memcpy(bits + stride, top, 3);
    return file;
}

// The entries hold bare pointers into the two vectors, so the vectors are declared first, as
// members are initialised in that order, and must not be resized afterwards.
class LoadBitmapTest : public ::testing::Test {
protected:
    std::vector<uint8_t> file = bitmap_file();
    // 100 bytes keep both headers whole but end 46 bytes into the colour table, before any pixel.
    std::vector<uint8_t> truncated{file.begin(), file.begin() + 100};
    RESOURCEENTRY entries[2] = {
        {RT_BITMAP, "BM_LOADING", file.data(), static_cast<DWORD>(file.size())},
        {RT_BITMAP, "BROKEN", truncated.data(), static_cast<DWORD>(truncated.size())},
    };
    MODULERESOURCES resources{"VORNELIX", entries, 2};
};

TEST_F(LoadBitmapTest, MakesABitmapOfTheScreensFormat)
{
    gdi_test::KernelSession session(&resources);
    ASSERT_TRUE(session.started);
    for (gdi::DriverKind driver :
         {gdi::DriverKind::TrueColor, gdi::DriverKind::Palette256, gdi::DriverKind::Vga16}) {
        gdi_test::Screen screen(driver);
        // The resource is named BM_LOADING in the table; asking in lower case checks that the
        // look-up ignores case.
        HBITMAP bitmap = LoadBitmap(kernel::module_instance(), "bm_loading");
        ASSERT_NE(bitmap, 0);
        BITMAP info{};
        ASSERT_EQ(GetObject(bitmap, sizeof info, &info), static_cast<int16_t>(sizeof info));
        EXPECT_EQ(info.bmWidth, 3);
        EXPECT_EQ(info.bmHeight, 2);
        // Bits and planes are compared as a product, since a format of 16 colours can be 4 planes
        // of 1 bit or 1 plane of 4 bits.
        EXPECT_EQ(info.bmBitsPixel * info.bmPlanes,
                  GetDeviceCaps(screen.dc, BITSPIXEL) * GetDeviceCaps(screen.dc, PLANES));
        HDC memory = CreateCompatibleDC(screen.dc);
        HGDIOBJ old = SelectObject(memory, bitmap);
        ASSERT_NE(old, 0);
        BitBlt(screen.dc, 0, 0, 3, 2, memory, 0, 0, SRCCOPY);
        // Pure red, green, blue, white and black exist on the 16-colour screen too, so one exact
        // picture serves all three drivers.
        EXPECT_EQ(screen.picture({0, 0, 3, 2}, {{'R', 0xFF0000},
                                                {'G', 0x00FF00},
                                                {'B', 0x0000FF},
                                                {'W', 0xFFFFFF},
                                                {'.', 0x000000}}),
                  (std::vector<std::string>{"RGB", "W.R"}));
        // A bitmap still selected into a device context cannot be deleted, so the old one goes
        // back first.
        SelectObject(memory, old);
        DeleteDC(memory);
        EXPECT_TRUE(DeleteObject(bitmap));
    }
}

TEST_F(LoadBitmapTest, GivesNothingForAMissingOrDamagedResource)
{
    gdi_test::KernelSession session(&resources);
    gdi_test::Screen screen(gdi::DriverKind::TrueColor);
    // Counted once the screen exists, so that a difference at the end can come only from the
    // failed loads.
    int before = gdi::live_object_count();
    EXPECT_EQ(LoadBitmap(kernel::module_instance(), "NOSUCH"), 0);
    EXPECT_EQ(LoadBitmap(kernel::module_instance(), "BROKEN"), 0);
    EXPECT_EQ(gdi::live_object_count(), before);
}

struct DriverCase {
    const char* name;
    const char* ini;          // display.drv, or null for no system.ini line
    const char* environment;  // VORNELIX_DISPLAY, or null
    gdi::DriverKind expected;
};

void PrintTo(const DriverCase& c, std::ostream* out)
{
    *out << (c.ini ? c.ini : "no system.ini") << ", "
         << (c.environment ? c.environment : "no override");
}

class DriverChoice : public ::testing::TestWithParam<DriverCase> {};

TEST_P(DriverChoice, FollowsSystemIniAndTheEnvironment)
{
    const DriverCase& c = GetParam();
    // The session removes its Windows directory when it ends, so a system.ini written for one case
    // is not there for the next.
    gdi_test::KernelSession session;
    ASSERT_TRUE(session.started);
    if (c.ini) WritePrivateProfileString("boot", "display.drv", c.ini, "system.ini");
    // The environment belongs to the whole process: a case without an override has to clear what
    // an earlier case set.
    if (c.environment)
        ::setenv("VORNELIX_DISPLAY", c.environment, 1);
    else
        ::unsetenv("VORNELIX_DISPLAY");
    EXPECT_EQ(gdi::configured_driver(), c.expected);
}

// A known override wins over system.ini, and an unknown one is passed over: "nonsense" leaves
// svga256.drv in force. An unknown driver name in system.ini gives true colour, as does having no
// line at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, DriverChoice,
    ::testing::Values(
        DriverCase{"NoSystemIni", nullptr, nullptr, gdi::DriverKind::TrueColor},
        DriverCase{"Vga", "vga.drv", nullptr, gdi::DriverKind::Vga16},
        DriverCase{"VgaInCapitals", "VGA.DRV", nullptr, gdi::DriverKind::Vga16},
        DriverCase{"Svga256", "svga256.drv", nullptr, gdi::DriverKind::Palette256},
        DriverCase{"UnknownDriver", "display.drv", nullptr, gdi::DriverKind::TrueColor},
        DriverCase{"TrueColorOverVga", "vga.drv", "truecolor", gdi::DriverKind::TrueColor},
        DriverCase{"Only256", nullptr, "256", gdi::DriverKind::Palette256},
        DriverCase{"OnlyVga", nullptr, "vga", gdi::DriverKind::Vga16},
        DriverCase{"NonsenseOverSvga256", "svga256.drv", "nonsense", gdi::DriverKind::Palette256}),
    test_support::case_name);

}  // namespace
