// A phone's and a camera's photo library shown by the saver: a photo of every kind the tool
// takes, each of its own month and colour, made at test time by Debian's tools, beside files
// that are no photos (a video, an editor's sidecar, a note). vornelix-photos makes them into the
// saver's photo folder with --set, then WinMain runs on the headless platform in Calendar mode
// in the HEIC photo's month and must show that photo.
#include <gtest/gtest.h>
#include <win16/module.h>

#include <string>
#include <vector>

#include "saver_scene.h"
#include "settings/photo_catalog.h"
#include "slideshow/photo_choice.h"
#include "slideshow/show_state.h"
#include "test_support/photo_makers.h"
#include "test_support/photo_tree.h"

namespace {

using scene::Near;
using test_support::DateSource;
using test_support::Maker;

struct LibraryPhoto {
    const char* file;
    Maker maker;
    DateSource date;
    const char* when;  // the EXIF date, or the file's modification time
    uint32_t colour;
};

constexpr uint32_t HEIC_BLUE = 0x2030E0;

// One photo a month of 2026, each dated as its kind is: by its EXIF data where the format
// keeps it, else by its file.
const LibraryPhoto LIBRARY[] = {
    {"camera/DSC_0001.JPG", Maker::PilJpeg, DateSource::Original, "2026:01:10 10:00:00", 0xE01010},
    {"screenshots/map.png", Maker::Libpng, DateSource::None, "2026:02:10 10:00:00", 0x10C020},
    {"phone/IMG_0001.HEIC", Maker::HeifEnc, DateSource::Original, "2026:03:10 10:00:00", HEIC_BLUE},
    {"phone/IMG_0002.avif", Maker::AvifEnc, DateSource::Original, "2026:04:10 10:00:00", 0xE0D020},
    {"web/banner.webp", Maker::Cwebp, DateSource::Original, "2026:05:10 10:00:00", 0xE020E0},
    {"scans/letter.tif", Maker::PilTiff, DateSource::DateTime, "2026:06:10 10:00:00", 0x20E0E0},
    {"web/wave.gif", Maker::PilGif, DateSource::None, "2026:07:10 10:00:00", 0xFFFFFF},
    {"scans/old.bmp", Maker::PilBmp, DateSource::None, "2026:08:10 10:00:00", 0x806040},
};

const std::vector<std::string> NAMES = {
    "20260110-100000-2601.IMJ", "20260210-100000-2602.IMJ", "20260310-100000-2603.IMJ",
    "20260410-100000-2604.IMJ", "20260510-100000-2605.IMJ", "20260610-100000-2606.IMJ",
    "20260710-100000-2607.IMJ", "20260810-100000-2608.IMJ",
};

void set_mtime_of(const std::string& path, const char* when)
{
    int year, month, day, hour, minute, second;
    std::sscanf(when, "%d:%d:%d %d:%d:%d", &year, &month, &day, &hour, &minute, &second);
    test_support::set_mtime(path, year, month, day, hour, minute, second);
}

CalendarDate March2026()
{
    return CalendarDate{3, 126};
}

class PhotoKindsRun : public ::testing::Test {
protected:
    PhotoKindsRun() : m_platform(SaverPlatformSetup()), m_run(m_platform) {}

    static test_support::PlatformSetup SaverPlatformSetup()
    {
        test_support::PlatformSetup setup;
        setup.display = {640, 480};
        setup.resources = &ModuleResources;
        return setup;
    }

    std::string Library(const std::string& name = "") const
    {
        return m_tree.path("library/" + name);
    }

    test_support::TempFolder m_tree;
    test_support::HeadlessPlatform m_platform;
    scene::SaverRun m_run;
};

TEST_F(PhotoKindsRun, CalendarShowsTheHeicPhotoOfItsMonth)
{
    for (const LibraryPhoto& photo : LIBRARY) {
        const std::string path = Library(photo.file);
        const std::string problem = test_support::make_photo(
            photo.maker, test_support::plain_picture(160, 120, photo.colour), 1, photo.date, path,
            photo.when);
        if (!problem.empty()) GTEST_SKIP() << problem;
        if (photo.date == DateSource::None) set_mtime_of(path, photo.when);
    }
    test_support::write_text(Library("phone/IMG_0003.MOV"), std::string("\0\0\0\x14"
                                                                        "ftypqt  \0\0\0\0qt  ",
                                                                        20));
    test_support::write_text(Library("camera/DSC_0001.xmp"),
                             "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"/>\n");
    test_support::write_text(Library("notes.txt"), "holiday photos\n");
    scene::WriteControlIni(m_platform.windows_directory(),
                           {{"DISPLAY", "2006"}, {"CYCLE_DELAY", "1"}});

    const std::string folder = m_tree.path("photos");
    const test_support::ToolRun tool =
        test_support::run_tool({"--set", "--into", folder, Library()},
                               {"VORNELIX_WINDIR=" + m_platform.windows_directory()});
    ASSERT_EQ(tool.status, 0) << tool.out << tool.err;
    EXPECT_EQ(tool.err, "");
    ASSERT_EQ(test_support::names_in(folder), NAMES) << tool.out;
    EXPECT_NE(tool.out.find("skipped 3 not a photo"), std::string::npos) << tool.out;

    CurrentDate = March2026;
    m_run.ShotAt(500, "march");
    std::string shown;
    m_run.At(500, [&] { shown = PhotoCatalog[ChoosePhoto()].data(); });
    m_run.At(600, [this] { m_platform.key(VK_SPACE, ' '); });
    EXPECT_EQ(m_run.Run(), 0);
    EXPECT_EQ(shown, "20260310-100000-2603.IMJ");
    for (const auto& [x, y] : {std::pair{320, 240}, {250, 190}, {390, 290}}) {
        const uint32_t pixel = m_run.PixelOf("march", x, y);
        EXPECT_TRUE(Near(pixel, HEIC_BLUE, 24)) << x << ", " << y << " shows " << std::hex << pixel;
    }
    EXPECT_EQ(m_run.PixelOf("march", 100, 100), 0u) << "black around the photo";
}

}  // namespace
