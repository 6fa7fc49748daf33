// Every kind of photo a phone or a camera makes, through the whole tool: a photo of each format,
// dated by its EXIF DateTimeOriginal, its DateTime or its file, stored turned as the format keeps
// a turned photo, made at test time (test_support/photo_makers.h) and given no extension, since
// the tool knows a photo by its content. Each must come out under the name its date gives,
// upright as the saver's own decoder shows it, and stay as it was made through the next run.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "quadrant_photos.h"
#include "test_support/case_name.h"
#include "test_support/photo_makers.h"
#include "test_support/photo_tree.h"
#include "walk/photo_kind.h"

namespace vornelix_photos {
namespace {

namespace fs = std::filesystem;
using namespace test_photos;
using test_support::DateSource;
using test_support::Maker;

struct KindCase {
    const char* name;
    Maker maker;
    DateSource date;
    int orientation;
};

void PrintTo(const KindCase& c, std::ostream* out)
{
    *out << c.name;
}

// The name a photo of the case gets: its EXIF date's, else its file's (set by the test).
std::string expected_name(const KindCase& c)
{
    return c.date == DateSource::None ? "20230908-070605-2309.IMJ" : "20240506-070809-2405.IMJ";
}

struct Made {
    ino_t inode = 0;
    timespec modified{};
};

Made made_file(const std::string& path)
{
    struct stat info {};
    lstat(path.c_str(), &info);
    return {info.st_ino, info.st_mtim};
}

class EveryKind : public testing::TestWithParam<KindCase> {};

TEST_P(EveryKind, IsNamedByItsDateShownUprightAndMadeOnce)
{
    const KindCase& c = GetParam();
    test_support::TempFolder tree;
    const std::string photo = tree.path("lib/photo");
    const std::string problem = test_support::make_photo(
        c.maker, stored_picture(c.maker, c.orientation), c.orientation, c.date, photo);
    if (!problem.empty()) GTEST_SKIP() << problem;
    if (c.date == DateSource::None) test_support::set_mtime(photo, 2023, 9, 8, 7, 6, 5);
    const std::vector<std::string> arguments = {"--into", tree.path("out"), tree.path("lib")};

    const test_support::ToolRun first = test_support::run_tool(arguments);
    EXPECT_EQ(first.status, 0) << first.out << first.err;
    const FileKind kind = kind_of(c.maker);
    EXPECT_NE(first.out.find("  " + std::string(kind_label(kind)) + ": 1 taken\n"),
              std::string::npos)
        << first.out;
    ASSERT_EQ(test_support::names_in(tree.path("out")), std::vector<std::string>{expected_name(c)});
    const std::string made = tree.path("out/" + expected_name(c));
    // A JPEG file is linked as it is; every other kind is made into one.
    EXPECT_EQ(fs::is_symlink(made), kind == FileKind::Jpeg);
    const std::optional<Shown> shown = shown_by_saver(made);
    ASSERT_TRUE(shown) << "the saver's decoder refuses " << made;
    EXPECT_EQ(shown->width, WIDTH);
    EXPECT_EQ(shown->height, HEIGHT);
    EXPECT_TRUE(looks_like(shown->quadrants, UPRIGHT));

    const Made before = made_file(made);
    const test_support::ToolRun second = test_support::run_tool(arguments);
    EXPECT_EQ(second.status, 0) << second.out << second.err;
    EXPECT_NE(second.out.find("chosen 1: 0 made, 0 removed, 0 converted"), std::string::npos)
        << second.out;
    const Made after = made_file(made);
    EXPECT_EQ(after.inode, before.inode);
    EXPECT_EQ(after.modified.tv_sec, before.modified.tv_sec);
    EXPECT_EQ(after.modified.tv_nsec, before.modified.tv_nsec);
}

INSTANTIATE_TEST_SUITE_P(
    Photos, EveryKind,
    testing::Values(KindCase{"JpegTurned", Maker::PilJpeg, DateSource::Original, 6},
                    KindCase{"PngDatedByItsFile", Maker::Libpng, DateSource::None, 1},
                    KindCase{"HeicTurnedByThePhone", Maker::Libheif, DateSource::Original, 6},
                    KindCase{"HeicWithAnExifOrientationBeside", Maker::HeifEnc,
                             DateSource::DateTime, 8},
                    KindCase{"AvifTurned", Maker::AvifEnc, DateSource::Original, 8},
                    KindCase{"AvifMirroredAndDatedByItsFile", Maker::AvifEnc, DateSource::None, 2},
                    KindCase{"WebpTurned", Maker::Cwebp, DateSource::DateTime, 6},
                    KindCase{"TiffMirrored", Maker::PilTiff, DateSource::Original, 2},
                    KindCase{"TiffTransposed", Maker::PilTiff, DateSource::DateTime, 5},
                    KindCase{"GifDatedByItsFile", Maker::PilGif, DateSource::None, 1},
                    KindCase{"BmpDatedByItsFile", Maker::PilBmp, DateSource::None, 1}),
    test_support::case_name);

}  // namespace
}  // namespace vornelix_photos
