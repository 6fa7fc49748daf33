// The conversion of HEIC/HEIF, AVIF, WebP, TIFF, GIF and BMP files into JPEG files, on photos
// made at test time by Debian's tools (heif-enc, avifenc, cwebp, Python's imaging library, with
// dates and orientations written by exiftool), by libheif's own encoder where a file must hold a
// rotation or mirroring, and by hand where a header must say what no tool writes. Each JPEG file
// is read back through the saver's decoder, which applies any EXIF orientation it finds, so that
// a photo shown the right way up there is one the saver shows the right way up. A row whose
// tool is missing here is skipped with the reason.
#include <gtest/gtest.h>
#include <libheif/heif.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "convert_to_jpeg.h"
#include "decode_photo.h"
#include "exif_payload.h"
#include "expand_photo.h"
#include "names/photo_date.h"
#include "test_support/case_name.h"
#include "test_support/photo_tree.h"
#include "walk/jpeg_scan.h"
#include "wimjexp.h"
#include "win16/kernel.h"
#include "writing/png_to_jpeg.h"

namespace vornelix_photos {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using test_support::TempFolder;

struct Rgb {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    bool operator==(const Rgb&) const = default;
};

void PrintTo(const Rgb& c, std::ostream* out)
{
    *out << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ")";
}

constexpr Rgb RED{255, 0, 0};
constexpr Rgb GREEN{0, 255, 0};
constexpr Rgb BLUE{0, 0, 255};
constexpr Rgb WHITE{255, 255, 255};
constexpr Rgb BLACK{0, 0, 0};

// Close enough for a colour that went through lossy coding twice.
bool near(const Rgb& a, const Rgb& b)
{
    return std::abs(a.r - b.r) <= 60 && std::abs(a.g - b.g) <= 60 && std::abs(a.b - b.b) <= 60;
}

// ---- Pictures and the tools that store them

struct Quadrants {
    Rgb top_left;
    Rgb top_right;
    Rgb bottom_left;
    Rgb bottom_right;
};

// The photo as it is to be seen, wider than high, and no two quadrants alike, so that every turn
// and mirroring shows.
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

// avifenc's rotation (quarter turns anticlockwise) and mirroring that show STORED[n] upright:
// its files apply the rotation first.
const char* const AVIF_TURNS[9] = {
    "",         "",
    "--imir 1", "--irot 2",
    "--imir 0", "--irot 1 --imir 0",
    "--irot 3", "--irot 3 --imir 0",
    "--irot 1",
};

struct Picture {
    int width = 0;
    int height = 0;
    Bytes rgba;
};

Picture quadrant_picture(const Quadrants& q, bool high)
{
    Picture picture{high ? HEIGHT : WIDTH, high ? WIDTH : HEIGHT, {}};
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const bool left = x < picture.width / 2;
            const bool top = y < picture.height / 2;
            const Rgb c =
                top ? (left ? q.top_left : q.top_right) : (left ? q.bottom_left : q.bottom_right);
            picture.rgba.insert(picture.rgba.end(), {c.r, c.g, c.b, 255});
        }
    return picture;
}

// Opaque red on the left; on the right green that is wholly transparent.
Picture half_transparent_picture()
{
    Picture picture = quadrant_picture({RED, GREEN, RED, GREEN}, false);
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = WIDTH / 2; x < WIDTH; ++x) picture.rgba[size_t(y * WIDTH + x) * 4 + 3] = 0;
    return picture;
}

void write_png(const std::string& path, const Picture& picture)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(picture.width);
    image.height = png_uint_32(picture.height);
    image.format = PNG_FORMAT_RGBA;
    ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, picture.rgba.data(), 0, nullptr));
}

Bytes read_bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void write_bytes(const std::string& path, const Bytes& bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::string quoted(const std::string& text)
{
    return "'" + text + "'";
}

bool run(const std::string& command)
{
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

bool installed(const std::string& program)
{
    return run("command -v " + program);
}

// Debian's Python, which has the imaging library (python3-pil), whatever python3 comes first.
const std::string PYTHON = "/usr/bin/python3";

bool have_pillow()
{
    return run(PYTHON + " -c 'import PIL'");
}

// Pillow saves the PNG file in the format and with the options given ("format='GIF'").
std::string pillow_save(const std::string& png, const std::string& to, const std::string& options)
{
    if (!have_pillow()) return "Python's imaging library (python3-pil) is not installed";
    const std::string script =
        "import sys; from PIL import Image; "
        "Image.open(sys.argv[1]).save(sys.argv[2], " +
        options + ")";
    return run(PYTHON + " -c \"" + script + "\" " + quoted(png) + " " + quoted(to))
               ? std::string()
               : "Pillow could not write " + to;
}

// A HEIF file written by libheif's encoder: the picture stored with the rotation and mirroring
// that EXIF orientation `orientation` means, as libheif writes it.
std::string libheif_write(const Picture& picture, heif_compression_format compression,
                          int orientation, const std::string& to)
{
    if (!heif_have_encoder_for_format(compression))
        return std::string("libheif here has no ") +
               (compression == heif_compression_AV1 ? "AV1" : "HEVC") + " encoder";
    heif_context* context = heif_context_alloc();
    heif_image* image = nullptr;
    heif_image_create(picture.width, picture.height, heif_colorspace_RGB,
                      heif_chroma_interleaved_RGB, &image);
    heif_image_add_plane(image, heif_channel_interleaved, picture.width, picture.height, 8);
    int stride = 0;
    uint8_t* plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            std::memcpy(plane + y * stride + 3 * x,
                        &picture.rgba[size_t(y * picture.width + x) * 4], 3);
    heif_encoder* encoder = nullptr;
    heif_context_get_encoder_for_format(context, compression, &encoder);
    heif_encoder_set_lossy_quality(encoder, 90);
    heif_encoding_options* options = heif_encoding_options_alloc();
    options->image_orientation = heif_orientation(orientation);
    const heif_error encoded = heif_context_encode_image(context, image, encoder, options, nullptr);
    const heif_error written = heif_context_write_to_file(context, to.c_str());
    heif_encoding_options_free(options);
    heif_encoder_release(encoder);
    heif_image_release(image);
    heif_context_free(context);
    return encoded.code == heif_error_Ok && written.code == heif_error_Ok
               ? std::string()
               : std::string("libheif could not write ") + to + ": " + encoded.message;
}

// Who makes a test photo, and so where its orientation goes.
enum class Maker {
    HeifEnc,  // heif-enc from a PNG file; an orientation only in the EXIF data, which HEIF ignores
    Libheif,  // libheif's encoder, HEVC; the orientation as the file's rotation and mirroring
    AvifEnc,  // avifenc from a PNG file; the orientation as its rotation and mirroring
    Cwebp,    // cwebp from a PNG file; the orientation in the EXIF chunk
    PilTiff,  // Pillow, LZW-compressed; the orientation in the TIFF's own Orientation tag
    PilGif,
    PilBmp,
};

enum class DateSource { None, Original, DateTime };

const char* const PHOTO_DATE = "2024:05:06 07:08:09";

// Writes the picture as the maker does into `to`, then the orientation and date where EXIF holds
// them. Empty when done, else why it could not be (a tool missing here).
std::string make_photo(Maker maker, const Picture& picture, int orientation, DateSource date,
                       const std::string& to)
{
    const std::string png = to + ".png";
    write_png(png, picture);
    std::string problem;
    bool exif_orientation = false;
    switch (maker) {
        case Maker::HeifEnc:
            if (!installed("heif-enc")) return "heif-enc (libheif-examples) is not installed";
            problem = run("heif-enc -q 90 -o " + quoted(to) + " " + quoted(png))
                          ? ""
                          : "heif-enc could not write " + to;
            exif_orientation = true;
            break;
        case Maker::Libheif:
            problem = libheif_write(picture, heif_compression_HEVC, orientation, to);
            break;
        case Maker::AvifEnc:
            if (!installed("avifenc")) return "avifenc (libavif-bin) is not installed";
            problem = run("avifenc -s 10 --min 0 --max 20 " + std::string(AVIF_TURNS[orientation]) +
                          " " + quoted(png) + " " + quoted(to))
                          ? ""
                          : "avifenc could not write " + to;
            break;
        case Maker::Cwebp:
            if (!installed("cwebp")) return "cwebp (webp) is not installed";
            problem = run("cwebp -quiet -q 90 " + quoted(png) + " -o " + quoted(to))
                          ? ""
                          : "cwebp could not write " + to;
            exif_orientation = true;
            break;
        case Maker::PilTiff:
            problem = pillow_save(png, to, "format='TIFF', compression='tiff_lzw'");
            exif_orientation = true;
            break;
        case Maker::PilGif:
            problem = pillow_save(png, to, "format='GIF'");
            break;
        case Maker::PilBmp:
            problem = pillow_save(png, to, "format='BMP'");
            break;
    }
    if (!problem.empty()) return problem;
    std::string tags;
    if (exif_orientation && orientation != 1)
        tags += " -n -Orientation=" + std::to_string(orientation);
    if (date == DateSource::Original) tags += " -DateTimeOriginal=" + quoted(PHOTO_DATE);
    if (date == DateSource::DateTime) tags += " -ModifyDate=" + quoted(PHOTO_DATE);
    if (tags.empty()) return {};
    if (!installed("exiftool")) return "exiftool (libimage-exiftool-perl) is not installed";
    return run("exiftool -q -q -overwrite_original" + tags + " " + quoted(to))
               ? std::string()
               : "exiftool could not write into " + to;
}

FileKind kind_of(Maker maker)
{
    switch (maker) {
        case Maker::HeifEnc:
        case Maker::Libheif:
            return FileKind::Heif;
        case Maker::AvifEnc:
            return FileKind::Avif;
        case Maker::Cwebp:
            return FileKind::Webp;
        case Maker::PilTiff:
            return FileKind::Tiff;
        case Maker::PilGif:
            return FileKind::Gif;
        case Maker::PilBmp:
            break;
    }
    return FileKind::Bmp;
}

// ---- The JPEG file as the saver shows it

struct Shown {
    int width = 0;
    int height = 0;
    Quadrants quadrants;
};

// The file decoded as the saver decodes it, EXIF orientation applied, at its own size; the
// colour at the middle of each quadrant.
std::optional<Shown> shown_by_saver(const std::string& path)
{
    HGLOBAL block = 0;
    const wimjexp::ExpandEnvironment environment{0, 0, false, true};
    if (wimjexp::expand_photo(path.c_str(), &block, nullptr, IMJ_DEPTH_TRUECOLOR, environment) !=
        IMJ_OK)
        return std::nullopt;
    const auto* bytes = static_cast<const uint8_t*>(GlobalLock(block));
    BITMAPINFOHEADER header;
    std::memcpy(&header, bytes, sizeof header);
    const uint8_t* bits = bytes + header.biSize + 4 * header.biClrUsed;
    const size_t stride = (size_t(header.biWidth) * 3 + 3) / 4 * 4;
    auto at = [&](int x, int y) {
        const uint8_t* p = bits + stride * size_t(header.biHeight - 1 - y) + 3 * size_t(x);
        return Rgb{p[2], p[1], p[0]};
    };
    const int w = header.biWidth;
    const int h = header.biHeight;
    Shown shown{
        w,
        h,
        {at(w / 4, h / 4), at(3 * w / 4, h / 4), at(w / 4, 3 * h / 4), at(3 * w / 4, 3 * h / 4)}};
    GlobalUnlock(block);
    GlobalFree(block);
    return shown;
}

testing::AssertionResult looks_like(const Quadrants& got, const Quadrants& want)
{
    const Rgb got_all[4] = {got.top_left, got.top_right, got.bottom_left, got.bottom_right};
    const Rgb want_all[4] = {want.top_left, want.top_right, want.bottom_left, want.bottom_right};
    static const char* const NAMES[4] = {"top left", "top right", "bottom left", "bottom right"};
    for (int i = 0; i < 4; ++i) {
        if (!near(got_all[i], want_all[i]))
            return testing::AssertionFailure()
                   << NAMES[i] << " is " << testing::PrintToString(got_all[i]) << ", not "
                   << testing::PrintToString(want_all[i]);
    }
    return testing::AssertionSuccess();
}

std::string date_text(const std::optional<PhotoDate>& date)
{
    return date ? exif::format_date(*date) : "no date";
}

// ---- Dates and orientations, format by format

struct ShowCase {
    const char* name;
    Maker maker;
    DateSource date;
    int orientation;
};

void PrintTo(const ShowCase& c, std::ostream* out)
{
    *out << c.name;
}

class Converted : public testing::TestWithParam<ShowCase> {};

TEST_P(Converted, ShowTheRightWayUpAndKeepTheirDate)
{
    const ShowCase& c = GetParam();
    TempFolder folder;
    const std::string from = folder.path("photo");
    const std::string to = folder.path("photo.jpg");
    // HEIF files keep their orientation in their transformations; an EXIF orientation beside
    // them is not applied again, so heif-enc's photo is stored as it is seen.
    const int stored = c.maker == Maker::HeifEnc ? 1 : c.orientation;
    const std::string problem = make_photo(c.maker, quadrant_picture(STORED[stored], stored >= 5),
                                           c.orientation, c.date, from);
    if (!problem.empty()) GTEST_SKIP() << problem;

    ConvertedPhoto info;
    ASSERT_EQ(convert_to_jpeg(kind_of(c.maker), from, to, info), "");
    EXPECT_EQ(scan_jpeg(to).kind, FileKind::Jpeg);
    const std::optional<Shown> shown = shown_by_saver(to);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->width, WIDTH);
    EXPECT_EQ(shown->height, HEIGHT);
    EXPECT_EQ(info.width, WIDTH);
    EXPECT_EQ(info.height, HEIGHT);
    EXPECT_TRUE(looks_like(shown->quadrants, UPRIGHT));

    const std::string want = c.date == DateSource::None ? "no date" : PHOTO_DATE;
    EXPECT_EQ(date_text(exif_date(info.exif)), want);
    // The survey's reading, without decoding, finds the same.
    EXPECT_EQ(date_text(exif_date(photo_exif(kind_of(c.maker), from))), want);
}

INSTANTIATE_TEST_SUITE_P(
    Photos, Converted,
    testing::Values(ShowCase{"TiffAsStored", Maker::PilTiff, DateSource::Original, 1},
                    ShowCase{"TiffMirrored", Maker::PilTiff, DateSource::DateTime, 2},
                    ShowCase{"TiffUpsideDown", Maker::PilTiff, DateSource::None, 3},
                    ShowCase{"TiffMirroredTopToBottom", Maker::PilTiff, DateSource::Original, 4},
                    ShowCase{"TiffTransposed", Maker::PilTiff, DateSource::Original, 5},
                    ShowCase{"TiffTurnedAnticlockwise", Maker::PilTiff, DateSource::Original, 6},
                    ShowCase{"TiffTransversed", Maker::PilTiff, DateSource::Original, 7},
                    ShowCase{"TiffTurnedClockwise", Maker::PilTiff, DateSource::Original, 8},
                    ShowCase{"WebpTurned", Maker::Cwebp, DateSource::Original, 6},
                    ShowCase{"WebpTransposed", Maker::Cwebp, DateSource::DateTime, 5},
                    ShowCase{"WebpWithoutExif", Maker::Cwebp, DateSource::None, 1},
                    ShowCase{"HeicRotated", Maker::Libheif, DateSource::Original, 6},
                    ShowCase{"HeicRotatedAndMirrored", Maker::Libheif, DateSource::None, 7},
                    ShowCase{"HeicWithOnlyAnExifOrientation", Maker::HeifEnc, DateSource::Original,
                             6},
                    ShowCase{"AvifRotated", Maker::AvifEnc, DateSource::Original, 8},
                    ShowCase{"AvifMirrored", Maker::AvifEnc, DateSource::None, 2},
                    ShowCase{"Gif", Maker::PilGif, DateSource::None, 1},
                    ShowCase{"Bmp", Maker::PilBmp, DateSource::None, 1}),
    test_support::case_name);

// ---- Transparency, truncation

class ConvertedWithTransparency : public testing::TestWithParam<Maker> {};

TEST_P(ConvertedWithTransparency, ShowItsTransparentPartsBlack)
{
    TempFolder folder;
    const std::string from = folder.path("photo");
    const std::string to = folder.path("photo.jpg");
    const std::string problem =
        make_photo(GetParam(), half_transparent_picture(), 1, DateSource::None, from);
    if (!problem.empty()) GTEST_SKIP() << problem;
    ConvertedPhoto info;
    ASSERT_EQ(convert_to_jpeg(kind_of(GetParam()), from, to, info), "");
    const std::optional<Shown> shown = shown_by_saver(to);
    ASSERT_TRUE(shown);
    EXPECT_TRUE(looks_like(shown->quadrants, {RED, BLACK, RED, BLACK}));
}

class ConvertedWhenCut : public testing::TestWithParam<Maker> {};

TEST_P(ConvertedWhenCut, GiveTheReasonAndLeaveNoFile)
{
    TempFolder folder;
    const std::string from = folder.path("photo");
    const std::string to = folder.path("photo.jpg");
    const std::string problem =
        make_photo(GetParam(), quadrant_picture(UPRIGHT, false), 1, DateSource::None, from);
    if (!problem.empty()) GTEST_SKIP() << problem;
    ConvertedPhoto info;
    ASSERT_EQ(convert_to_jpeg(kind_of(GetParam()), from, to, info), "") << "the whole file";
    fs::remove(to);

    fs::resize_file(from, fs::file_size(from) / 2);
    const std::string reason = convert_to_jpeg(kind_of(GetParam()), from, to, info);
    EXPECT_NE(reason, "");
    EXPECT_FALSE(fs::exists(to)) << reason;
}

const auto EVERY_MAKER = testing::Values(Maker::HeifEnc, Maker::AvifEnc, Maker::Cwebp,
                                         Maker::PilTiff, Maker::PilGif, Maker::PilBmp);
std::string maker_name(const testing::TestParamInfo<Maker>& info)
{
    static const char* const NAMES[] = {"Heic", "HeicOfLibheif", "Avif", "Webp",
                                        "Tiff", "Gif",           "Bmp"};
    return NAMES[int(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Photos, ConvertedWithTransparency, EVERY_MAKER, maker_name);
INSTANTIATE_TEST_SUITE_P(Photos, ConvertedWhenCut, EVERY_MAKER, maker_name);

// ---- Sizes beyond the bound, refused before any pixel is decoded

// Little-endian bytes.
struct Writer {
    Bytes bytes;
    Writer& u8(uint32_t v)
    {
        bytes.push_back(uint8_t(v));
        return *this;
    }
    Writer& u16(uint32_t v) { return u8(v).u8(v >> 8); }
    Writer& u24(uint32_t v) { return u16(v).u8(v >> 16); }
    Writer& u32(uint32_t v) { return u16(v).u16(v >> 16); }
    Writer& text(const std::string& t)
    {
        bytes.insert(bytes.end(), t.begin(), t.end());
        return *this;
    }
    Writer& append(const Bytes& more)
    {
        bytes.insert(bytes.end(), more.begin(), more.end());
        return *this;
    }
};

// A 24-bit BMP file's headers, the pixels left out.
Bytes bmp_header(uint32_t width, uint32_t height)
{
    return Writer()
        .text("BM")
        .u32(54)
        .u32(0)
        .u32(54)
        .u32(40)
        .u32(width)
        .u32(height)
        .u16(1)
        .u16(24)
        .u32(0)
        .u32(0)
        .u32(0)
        .u32(0)
        .u32(0)
        .u32(0)
        .bytes;
}

// A GIF file whose screen is that size, with a one-pixel image.
Bytes gif_of_screen(uint32_t width, uint32_t height)
{
    return Writer()
        .text("GIF89a")
        .u16(width)
        .u16(height)
        .u8(0x80)  // a colour table of two entries
        .u8(0)
        .u8(0)
        .u24(0)
        .u24(0xFFFFFF)
        .text(",")
        .u16(0)
        .u16(0)
        .u16(1)
        .u16(1)
        .u8(0)
        .u8(2)  // LZW codes of 3 bits: clear, index 0, end
        .u8(2)
        .u8(0x44)
        .u8(0x01)
        .u8(0)
        .text(";")
        .bytes;
}

// A little-endian TIFF file of one 8-bit grey strip that says it is that size.
Bytes tiff_of_size(uint32_t width, uint32_t height)
{
    Writer w;
    w.text("II").u16(42).u32(8);
    const uint32_t strip_at = 8 + 2 + 8 * 12 + 4;
    auto entry = [&](uint16_t tag, uint16_t type, uint32_t value) {
        w.u16(tag).u16(type).u32(1).u32(value);
    };
    w.u16(8);
    entry(256, 4, width);     // ImageWidth
    entry(257, 4, height);    // ImageLength
    entry(258, 3, 8);         // BitsPerSample
    entry(259, 3, 1);         // no compression
    entry(262, 3, 1);         // black is zero
    entry(273, 4, strip_at);  // StripOffsets
    entry(278, 4, height);    // RowsPerStrip
    entry(279, 4, 16);        // StripByteCounts
    w.u32(0);
    w.bytes.resize(w.bytes.size() + 16, 0);
    return w.bytes;
}

Bytes riff_chunk(const std::string& type, const Bytes& data)
{
    Writer w;
    w.text(type).u32(uint32_t(data.size())).append(data);
    if (data.size() % 2) w.u8(0);
    return w.bytes;
}

// An animated WebP file of that canvas size, whose one frame is the still WebP file's image (a
// still image must fill its canvas; a frame need not).
Bytes webp_of_canvas(const Bytes& still, uint32_t width, uint32_t height)
{
    const Bytes image(still.begin() + 12, still.end());  // the "VP8 " chunk behind the RIFF head
    const Bytes frame =
        Writer().u24(0).u24(0).u24(WIDTH - 1).u24(HEIGHT - 1).u24(100).u8(0).append(image).bytes;
    Writer body;
    body.text("WEBP")
        .append(riff_chunk("VP8X", Writer().u8(0x02).u24(0).u24(width - 1).u24(height - 1).bytes))
        .append(riff_chunk("ANIM", Bytes(6, 0)))
        .append(riff_chunk("ANMF", frame));
    return Writer().text("RIFF").u32(uint32_t(body.bytes.size())).append(body.bytes).bytes;
}

// The HEIF file with every size box ("ispe") saying that size.
Bytes heif_of_size(Bytes file, uint32_t width, uint32_t height)
{
    const std::string box = "ispe";
    for (auto at = std::search(file.begin(), file.end(), box.begin(), box.end()); at != file.end();
         at = std::search(at + 1, file.end(), box.begin(), box.end())) {
        // the box's version and flags, then the width and height, big-endian
        auto size = at + 8;
        for (uint32_t value : {width, height})
            for (int shift = 24; shift >= 0; shift -= 8) *size++ = uint8_t(value >> shift);
    }
    return file;
}

struct HugeCase {
    const char* name;
    FileKind kind;
    uint32_t width;
    uint32_t height;
};

void PrintTo(const HugeCase& c, std::ostream* out)
{
    *out << c.name;
}

class DeclaredTooLarge : public testing::TestWithParam<HugeCase> {};

TEST_P(DeclaredTooLarge, IsRefusedBeforeItIsDecoded)
{
    const HugeCase& c = GetParam();
    TempFolder folder;
    const std::string from = folder.path("photo");
    const std::string to = folder.path("photo.jpg");
    const std::string scratch = folder.path("small");
    std::string problem;
    switch (c.kind) {
        case FileKind::Bmp:
            write_bytes(from, bmp_header(c.width, c.height));
            break;
        case FileKind::Gif:
            write_bytes(from, gif_of_screen(c.width, c.height));
            break;
        case FileKind::Tiff:
            write_bytes(from, tiff_of_size(c.width, c.height));
            break;
        case FileKind::Webp:
            problem = make_photo(Maker::Cwebp, quadrant_picture(UPRIGHT, false), 1,
                                 DateSource::None, scratch);
            if (problem.empty())
                write_bytes(from, webp_of_canvas(read_bytes(scratch), c.width, c.height));
            break;
        default:
            problem = libheif_write(
                quadrant_picture(UPRIGHT, false),
                c.kind == FileKind::Avif ? heif_compression_AV1 : heif_compression_HEVC, 1,
                scratch);
            if (problem.empty())
                write_bytes(from, heif_of_size(read_bytes(scratch), c.width, c.height));
            break;
    }
    if (!problem.empty()) GTEST_SKIP() << problem;
    ConvertedPhoto info;
    EXPECT_EQ(convert_to_jpeg(c.kind, from, to, info), "too large to convert (" +
                                                           std::to_string(c.width) + " x " +
                                                           std::to_string(c.height) + " pixels)");
    EXPECT_FALSE(fs::exists(to));
}

INSTANTIATE_TEST_SUITE_P(Files, DeclaredTooLarge,
                         testing::Values(HugeCase{"Heic", FileKind::Heif, 50000, 50000},
                                         HugeCase{"Avif", FileKind::Avif, 50000, 50000},
                                         HugeCase{"Webp", FileKind::Webp, 50000, 50000},
                                         HugeCase{"Tiff", FileKind::Tiff, 50000, 50000},
                                         HugeCase{"Gif", FileKind::Gif, 50000, 50000},
                                         HugeCase{"Bmp", FileKind::Bmp, 50000, 50000},
                                         // Few pixels, but wider than a JPEG file can be.
                                         HugeCase{"BmpWiderThanJpeg", FileKind::Bmp, 70000, 1}),
                         test_support::case_name);

// ---- BMP files, read exactly

constexpr Rgb COLOURS[4] = {RED, GREEN, BLUE, WHITE};
constexpr int BMP_WIDTH = 5;  // rows of 1, 4, 8, 16 and 24 bits that need padding
constexpr int BMP_HEIGHT = 3;

struct BmpCase {
    const char* name;
    uint32_t header = 40;
    int bits = 24;
    uint32_t compression = 0;
    bool top_down = false;
    std::vector<uint32_t> masks = {};  // red, green, blue (and alpha) when given
    bool hole = false;                 // pixel (1, 1) wholly transparent, the rest opaque
    const char* refused = nullptr;     // a part of the reason
};

int colour_index(const BmpCase& c, int x, int y)
{
    return (x + y) % (c.bits == 1 ? 2 : 4);
}

uint32_t packed(const Rgb& colour, uint8_t alpha, const std::vector<uint32_t>& masks)
{
    const uint8_t values[4] = {colour.r, colour.g, colour.b, alpha};
    uint32_t pixel = 0;
    for (size_t i = 0; i < masks.size(); ++i) {
        const int shift = std::countr_zero(masks[i]);
        const uint32_t top = masks[i] >> shift;
        pixel |= (values[i] * top + 127) / 255 << shift;
    }
    return pixel;
}

Bytes bmp_file(const BmpCase& c)
{
    const bool core = c.header == 12;
    const bool paletted = c.bits <= 8;
    const int entries = paletted ? (c.bits == 1 ? 2 : 4) : 0;
    const bool masks_behind = c.header == 40 && !c.masks.empty();
    const uint32_t table_at = 14 + c.header + (masks_behind ? 4 * uint32_t(c.masks.size()) : 0);
    const uint32_t pixels_at = table_at + uint32_t(entries) * (core ? 3 : 4);
    const size_t stride = (size_t(BMP_WIDTH) * size_t(c.bits) + 31) / 32 * 4;

    Writer w;
    w.text("BM").u32(pixels_at + uint32_t(stride) * BMP_HEIGHT).u32(0).u32(pixels_at).u32(c.header);
    if (core) {
        w.u16(BMP_WIDTH).u16(BMP_HEIGHT).u16(1).u16(uint32_t(c.bits));
    } else {
        w.u32(BMP_WIDTH).u32(c.top_down ? uint32_t(-BMP_HEIGHT) : BMP_HEIGHT).u16(1);
        w.u16(uint32_t(c.bits))
            .u32(c.compression)
            .u32(0)
            .u32(2835)
            .u32(2835)
            .u32(uint32_t(entries))
            .u32(0);
        for (size_t i = 0; c.header > 40 && i < c.masks.size(); ++i) w.u32(c.masks[i]);
        w.bytes.resize(14 + c.header, 0);
        for (size_t i = 0; masks_behind && i < c.masks.size(); ++i) w.u32(c.masks[i]);
    }
    for (int i = 0; i < entries; ++i) {
        w.u8(COLOURS[i].b).u8(COLOURS[i].g).u8(COLOURS[i].r);
        if (!core) w.u8(0);
    }
    const std::vector<uint32_t> masks =
        !c.masks.empty() ? c.masks
        : c.bits == 16   ? std::vector<uint32_t>{0x7C00, 0x03E0, 0x001F}
                         : std::vector<uint32_t>{0xFF0000, 0xFF00, 0xFF, 0xFF000000};
    for (int row = 0; row < BMP_HEIGHT; ++row) {
        const int y = c.top_down ? row : BMP_HEIGHT - 1 - row;
        Bytes line(stride, 0);
        for (int x = 0; x < BMP_WIDTH; ++x) {
            const int index = colour_index(c, x, y);
            const Rgb& colour = COLOURS[index];
            // Opaque 32-bit pixels are written with a zero fourth byte, as most programs do.
            const uint8_t alpha = !c.hole ? 0 : (x == 1 && y == 1) ? 0 : 255;
            if (paletted) {
                line[size_t(x * c.bits / 8)] |= uint8_t(index << (8 - c.bits - x * c.bits % 8));
            } else if (c.bits == 24) {
                line[size_t(3 * x)] = colour.b;
                line[size_t(3 * x + 1)] = colour.g;
                line[size_t(3 * x + 2)] = colour.r;
            } else {
                const uint32_t pixel = packed(colour, alpha, masks);
                for (int i = 0; i < c.bits / 8; ++i)
                    line[size_t(x * c.bits / 8 + i)] = uint8_t(pixel >> 8 * i);
            }
        }
        w.append(line);
    }
    return w.bytes;
}

void PrintTo(const BmpCase& c, std::ostream* out)
{
    *out << c.name;
}

class BmpFiles : public testing::TestWithParam<BmpCase> {};

TEST_P(BmpFiles, AreReadPixelForPixelOrRefusedWithTheReason)
{
    const BmpCase& c = GetParam();
    TempFolder folder;
    write_bytes(folder.path("photo.bmp"), bmp_file(c));
    DecodedPhoto photo;
    const std::string reason = read_bmp(folder.path("photo.bmp"), LARGEST_PNG_PIXELS, photo);
    if (c.refused) {
        EXPECT_NE(reason.find(c.refused), std::string::npos) << reason;
        return;
    }
    ASSERT_EQ(reason, "");
    ASSERT_EQ(photo.width, BMP_WIDTH);
    ASSERT_EQ(photo.height, BMP_HEIGHT);
    for (int y = 0; y < BMP_HEIGHT; ++y)
        for (int x = 0; x < BMP_WIDTH; ++x) {
            const uint8_t* p = &photo.rgb[size_t(y * BMP_WIDTH + x) * 3];
            const Rgb want = c.hole && x == 1 && y == 1 ? BLACK : COLOURS[colour_index(c, x, y)];
            EXPECT_EQ((Rgb{p[0], p[1], p[2]}), want) << "at " << x << ", " << y;
        }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, BmpFiles,
    testing::Values(
        BmpCase{.name = "OneBit", .bits = 1}, BmpCase{.name = "FourBits", .bits = 4},
        BmpCase{.name = "EightBits", .bits = 8},
        BmpCase{.name = "EightBitsUnderTheOs2Header", .header = 12, .bits = 8},
        BmpCase{.name = "TwentyFourBitsUnderTheOs2Header", .header = 12},
        BmpCase{.name = "SixteenBits", .bits = 16},
        BmpCase{.name = "SixteenBitsIn565",
                .bits = 16,
                .compression = 3,
                .masks = {0xF800, 0x07E0, 0x001F}},
        BmpCase{.name = "TwentyFourBits"}, BmpCase{.name = "TopDown", .top_down = true},
        BmpCase{.name = "ThirtyTwoBitsOpaque", .bits = 32},
        BmpCase{.name = "ThirtyTwoBitsWithAlpha", .bits = 32, .hole = true},
        BmpCase{.name = "ThirtyTwoBitsInAnotherOrder",
                .bits = 32,
                .compression = 3,
                .masks = {0xFF, 0xFF00, 0xFF0000}},
        BmpCase{.name = "AlphaMaskOfTheLargestHeader",
                .header = 124,
                .bits = 32,
                .compression = 3,
                .masks = {0xFF000000, 0xFF0000, 0xFF00, 0xFF},
                .hole = true},
        BmpCase{.name = "RunLengthsOf8Bits", .bits = 8, .compression = 1, .refused = "(RLE8)"},
        BmpCase{.name = "RunLengthsOf4Bits", .bits = 4, .compression = 2, .refused = "(RLE4)"},
        BmpCase{.name = "EmbeddedPng", .compression = 5, .refused = "PNG"},
        BmpCase{.name = "TwoBits", .bits = 2, .refused = "2 bits a pixel"},
        BmpCase{.name = "UnknownHeader", .header = 20, .refused = "header of unknown size (20)"}),
    test_support::case_name);

TEST(BmpFiles, CutInsideThePixelsAreRefused)
{
    TempFolder folder;
    Bytes bytes = bmp_file(BmpCase{.name = "TwentyFourBits"});
    bytes.pop_back();
    write_bytes(folder.path("photo.bmp"), bytes);
    DecodedPhoto photo;
    EXPECT_EQ(read_bmp(folder.path("photo.bmp"), LARGEST_PNG_PIXELS, photo),
              "a BMP file that ends before its last row of pixels");
}

// ---- GIF files: the first image, interlaced rows in place, the transparent colour black

TEST(GifFiles, GiveTheirInterlacedRowsInPlaceAndTheTransparentColourBlack)
{
    if (!have_pillow()) GTEST_SKIP() << "Python's imaging library (python3-pil) is not installed";
    TempFolder folder;
    constexpr int width = 7;
    constexpr int height = 20;  // all four passes of an interlaced image
    Bytes indices;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) indices.push_back(uint8_t((x * 3 + y) % 4));
    write_bytes(folder.path("indices"), indices);
    const std::string script =
        "import sys; from PIL import Image; "
        "im = Image.frombytes('P', (7, 20), open(sys.argv[1], 'rb').read()); "
        "im.putpalette([255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255]); "
        "im.save(sys.argv[2], interlace=True, transparency=3)";
    ASSERT_TRUE(run(PYTHON + " -c \"" + script + "\" " + quoted(folder.path("indices")) + " " +
                    quoted(folder.path("photo.gif"))));
    DecodedPhoto photo;
    ASSERT_EQ(read_gif(folder.path("photo.gif"), LARGEST_PNG_PIXELS, photo), "");
    ASSERT_EQ(photo.width, width);
    ASSERT_EQ(photo.height, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int index = (x * 3 + y) % 4;
            const uint8_t* p = &photo.rgb[size_t(y * width + x) * 3];
            EXPECT_EQ((Rgb{p[0], p[1], p[2]}), index == 3 ? BLACK : COLOURS[index])
                << "at " << x << ", " << y;
        }
    EXPECT_TRUE(photo.exif.empty());
}

// ---- EXIF payloads in the reader's form

const Bytes TIFF_HEAD = {'M', 'M', 0, 42, 0, 0, 0, 8};
const Bytes EXIF_HEAD = {'E', 'x', 'i', 'f', 0, 0};

Bytes joined(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST(ExifPayloads, TakeEachFormatsFormIntoTheReadersForm)
{
    const Bytes payload = joined({EXIF_HEAD, TIFF_HEAD});
    // A HEIF item: the offset to the TIFF structure, then the structure, with or without the
    // header that a JPEG segment has.
    EXPECT_EQ(exif_from_heif_item(joined({{0, 0, 0, 6}, EXIF_HEAD, TIFF_HEAD})), payload);
    EXPECT_EQ(exif_from_heif_item(joined({{0, 0, 0, 0}, TIFF_HEAD})), payload);
    EXPECT_EQ(exif_from_heif_item(joined({{0, 0, 0, 9}, TIFF_HEAD})), Bytes());
    EXPECT_EQ(exif_from_heif_item(joined({{0xFF, 0xFF, 0xFF, 0xFF}, TIFF_HEAD})), Bytes());
    EXPECT_EQ(exif_from_heif_item(Bytes{0, 0}), Bytes());
    // A WebP chunk.
    EXPECT_EQ(exif_from_tiff(TIFF_HEAD), payload);
    EXPECT_EQ(exif_from_tiff(payload), payload);
    EXPECT_EQ(exif_from_tiff(Bytes{'I', 'I', 0, 42}), Bytes());
}

TEST(ExifPayloads, CarryATiffFilesDatesToTheReader)
{
    EXPECT_EQ(date_text(exif_date(exif_with_dates("2020:01:02 03:04:05", "2019:06:07 08:09:10"))),
              "2019:06:07 08:09:10");
    EXPECT_EQ(date_text(exif_date(exif_with_dates("2020:01:02 03:04:05", nullptr))),
              "2020:01:02 03:04:05");
    EXPECT_EQ(date_text(exif_date(exif_with_dates(nullptr, "2019:06:07 08:09:10"))),
              "2019:06:07 08:09:10");
    EXPECT_EQ(date_text(exif_date(exif_with_dates("2020:01:02 03:04:05 and more text", nullptr))),
              "2020:01:02 03:04:05");
}

TEST(ExifPayloads, GiveTheOrientationOnlyWhenItIsOne)
{
    // A big-endian first directory of one SHORT entry.
    auto with_orientation = [](uint16_t tag, uint16_t type, uint8_t value) {
        return joined({EXIF_HEAD,
                       TIFF_HEAD,
                       {0, 1, uint8_t(tag >> 8), uint8_t(tag), 0, uint8_t(type), 0, 0, 0, 1, 0,
                        value, 0, 0, 0, 0, 0, 0}});
    };
    EXPECT_EQ(exif_orientation(with_orientation(0x0112, 3, 6)), 6);
    EXPECT_EQ(exif_orientation(with_orientation(0x0112, 3, 9)), 1);
    EXPECT_EQ(exif_orientation(with_orientation(0x0112, 4, 6)), 1);
    EXPECT_EQ(exif_orientation(with_orientation(0x0113, 3, 6)), 1);
    Bytes cut = with_orientation(0x0112, 3, 6);
    cut.resize(cut.size() - 8);
    EXPECT_EQ(exif_orientation(cut), 1);
}

}  // namespace
}  // namespace vornelix_photos

// x265, the HEVC encoder behind the HEIF files libheif writes here, keeps a block for the life
// of the process; the sanitizers' leak check is told so, in the builds that have it.
// The leak checker asks for this by name when it starts.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libx265.so\n";
}
