// The conversion of PNG, HEIC/HEIF, AVIF, WebP, TIFF, GIF and BMP files into JPEG files, on
// photos made at test time (test_support/photo_makers.h) by Debian's tools, by libheif's own
// encoder where a file must hold a rotation or mirroring, and by hand where a header must say
// what no tool writes. Each JPEG file is read back through the saver's decoder, which applies
// any EXIF orientation it finds, so that a photo shown the right way up there is one the saver
// shows the right way up. A row whose tool is missing here is skipped with the reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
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
#include "names/photo_date.h"
#include "quadrant_photos.h"
#include "test_support/case_name.h"
#include "test_support/photo_makers.h"
#include "test_support/photo_tree.h"
#include "walk/jpeg_scan.h"

namespace vornelix_photos {
namespace {

namespace fs = std::filesystem;
using namespace test_photos;
using Bytes = std::vector<uint8_t>;
using test_support::DateSource;
using test_support::have_pillow;
using test_support::libheif_write;
using test_support::make_photo;
using test_support::Maker;
using test_support::PHOTO_DATE;
using test_support::Picture;
using test_support::PYTHON;
using test_support::quoted;
using test_support::TempFolder;

// True means that the command succeeded; the GIF test stops on false, as it would have no file to
// read.
bool run(const std::string& command)
{
    return test_support::run_quietly(command);
}

// Opaque red on the left; on the right green that is wholly transparent.
Picture half_transparent_picture()
{
    // The colours go row by row, left before right. The right half keeps its green under an alpha
    // of zero, so a converter that merely drops the alpha shows green where the test wants black.
    Picture picture = quadrant_picture({RED, GREEN, RED, GREEN}, false);
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = WIDTH / 2; x < WIDTH; ++x) picture.rgba[size_t(y * WIDTH + x) * 4 + 3] = 0;
    return picture;
}

Bytes read_bytes(const std::string& path)
{
    // Stream buffer iterators copy each byte as it is, where formatted reading would skip bytes
    // that look like white space. A file that can't be opened gives an empty vector.
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void write_bytes(const std::string& path, const Bytes& bytes)
{
    // The stream is a temporary, so the file is flushed and closed at the end of this statement
    // and can be read by the next one. An existing file is replaced, which the truncation test
    // uses to shorten its photo in place.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::string date_text(const std::optional<PhotoDate>& date)
{
    // Comparing text lets a missing date stand in the same EXPECT_EQ as a present one, and a
    // failure prints both readably.
    return date ? exif::format_date(*date) : "no date";
}

// ---- Dates and orientations, format by format

struct ShowCase {
    const char* name;
    Maker maker;
    DateSource date;
    // The EXIF orientation, 1 to 8, where 1 is upright and 5 to 8 swap width and height.
    int orientation;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a
// failing row would be shown as raw bytes.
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
    // The stored pixels are arranged for the row's maker and orientation, while the expected
    // result below is the same upright picture for every row. A turn that is left out or applied
    // twice therefore puts the quadrants in the wrong places.
    const std::string problem =
        make_photo(c.maker, stored_picture(c.maker, c.orientation), c.orientation, c.date, from);
    if (!problem.empty()) GTEST_SKIP() << problem;

    ConvertedPhoto info;
    // An assertion, because the checks that follow read the JPEG file and the info this call fills
    // in.
    ASSERT_EQ(convert_to_jpeg(kind_of(c.maker), from, to, info), "");
    EXPECT_EQ(scan_jpeg(to).kind, FileKind::Jpeg);
    const std::optional<Shown> shown = shown_by_saver(to);
    ASSERT_TRUE(shown);
    // The upright size is expected even for orientations 5 to 8, whose stored sides are swapped.
    // The info must agree with it, so it too gives the size after turning.
    EXPECT_EQ(shown->width, WIDTH);
    EXPECT_EQ(shown->height, HEIGHT);
    EXPECT_EQ(info.width, WIDTH);
    EXPECT_EQ(info.height, HEIGHT);
    EXPECT_TRUE(looks_like(shown->quadrants, UPRIGHT));

    // Original and DateTime rows carry the same date in different places, so both expect
    // PHOTO_DATE.
    const std::string want = c.date == DateSource::None ? "no date" : PHOTO_DATE;
    EXPECT_EQ(date_text(exif_date(info.exif)), want);
    // The survey's reading, without decoding, finds the same.
    EXPECT_EQ(date_text(exif_date(photo_exif(kind_of(c.maker), from))), want);
}

// The TIFF rows go through all eight orientations. The other formats take a few each, and GIF, BMP
// and PNG are tested upright and without a date.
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
                    ShowCase{"Bmp", Maker::PilBmp, DateSource::None, 1},
                    ShowCase{"Png", Maker::Libpng, DateSource::None, 1}),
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
    // The left half must stay red, so a converter that blackens the whole picture fails as well.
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
    // The whole file must convert first; otherwise the failures below could come from something
    // other than the cut.
    ASSERT_EQ(convert_to_jpeg(kind_of(GetParam()), from, to, info), "") << "the whole file";
    // The first conversion's JPEG has to go, or the check that a failed conversion leaves no file
    // would find this one.
    fs::remove(to);
    const Bytes whole = read_bytes(from);

    // Cut in half; a HEIF file also in its last bytes, where its boxes are whole and point past
    // its end.
    std::vector<size_t> sizes = {whole.size() / 2};
    const FileKind kind = kind_of(GetParam());
    if (kind == FileKind::Heif || kind == FileKind::Avif) sizes.push_back(whole.size() - 10);
    for (const size_t size : sizes) {
        // Each size is cut from the bytes read before the loop, so the second cut doesn't start
        // from the file the first one shortened.
        write_bytes(from, Bytes(whole.begin(), whole.begin() + std::ptrdiff_t(size)));
        const std::string reason = convert_to_jpeg(kind, from, to, info);
        EXPECT_NE(reason, "") << size;
        EXPECT_FALSE(info.unwritten) << reason;
        // One line, as the tool names the photo with it on standard error.
        EXPECT_EQ(reason.find('\n'), std::string::npos) << reason;
        EXPECT_FALSE(fs::exists(to)) << reason;
    }
}

// One maker for each format, shared by the transparency and truncation tests. Both hand the maker
// orientation 1 and no date, so only the pixels and the format matter.
const auto EVERY_MAKER =
    testing::Values(Maker::HeifEnc, Maker::AvifEnc, Maker::Cwebp, Maker::PilTiff, Maker::PilGif,
                    Maker::PilBmp, Maker::Libpng);
std::string maker_name(const testing::TestParamInfo<Maker>& info)
{
    // Indexed by the enumerator's value, so the names must stand in the order in which Maker
    // declares its members. A new member needs its name at the same place, or tests get wrong
    // names or the index runs past the end.
    static const char* const NAMES[] = {"Heic", "HeicOfLibheif", "Avif", "Webp", "Tiff",
                                        "Gif",  "Bmp",           "Jpeg", "Png"};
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
        // The cast keeps the low eight bits, which the wider methods rely on: u16(0x1234) passes
        // the whole value first and writes 0x34, then 0x12.
        bytes.push_back(uint8_t(v));
        return *this;
    }
    Writer& u16(uint32_t v) { return u8(v).u8(v >> 8); }
    Writer& u24(uint32_t v) { return u16(v).u8(v >> 16); }
    // Low half first, so u32(54) gives the bytes 36 00 00 00 in hexadecimal. Each method returns
    // the writer itself, so a header can be written as one chain in file order.
    Writer& u32(uint32_t v) { return u16(v).u16(v >> 16); }
    Writer& text(const std::string& t)
    {
        // Neither a length nor a closing zero is written, as the signatures and chunk types have
        // none.
        bytes.insert(bytes.end(), t.begin(), t.end());
        return *this;
    }
    Writer& append(const Bytes& more)
    {
        // The bytes must not be the writer's own, since growing the vector would invalidate the
        // range being copied.
        bytes.insert(bytes.end(), more.begin(), more.end());
        return *this;
    }
};

// A 24-bit BMP file's headers, the pixels left out.
Bytes bmp_header(uint32_t width, uint32_t height)
{
    // The 14-byte file header and the 40-byte information header make the 54 that stands both as
    // the file's size and as the place of the pixels. As no pixels follow, a reader that tried to
    // decode first would give another reason than the size.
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
    // The image itself is one pixel, so a refusal must come from the screen's size. The LZW codes
    // 4, 0 and 5 are packed from the low bit up: 4 + (0 << 3) + (5 << 6) = 324 = 0x0144, written
    // low byte first as 0x44, 0x01. They are led by their code size and block length, both 2, and
    // closed by an empty block.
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
    // The strip lies behind the 8-byte header, the 2-byte entry count, eight entries of 12 bytes
    // and the 4-byte offset of the next directory, at 110. An added entry must change the 8 here
    // and the count below together.
    const uint32_t strip_at = 8 + 2 + 8 * 12 + 4;
    // Each entry has a count of one and its value in place. Writing a SHORT (type 3) as 32 bits
    // works because in little-endian order the value falls in the first two bytes and the rest are
    // zero.
    auto entry = [&](uint16_t tag, uint16_t type, uint32_t value) {
        w.u16(tag).u16(type).u32(1).u32(value);
    };
    w.u16(8);
    // TIFF wants its entries in ascending order of tag.
    entry(256, 4, width);     // ImageWidth
    entry(257, 4, height);    // ImageLength
    entry(258, 3, 8);         // BitsPerSample
    entry(259, 3, 1);         // no compression
    entry(262, 3, 1);         // black is zero
    entry(273, 4, strip_at);  // StripOffsets
    entry(278, 4, height);    // RowsPerStrip
    entry(279, 4, 16);        // StripByteCounts
    // No further directory follows.
    w.u32(0);
    // The 16 bytes that StripByteCounts promises; the file is then 126 bytes long, however large
    // it says it is.
    w.bytes.resize(w.bytes.size() + 16, 0);
    return w.bytes;
}

Bytes riff_chunk(const std::string& type, const Bytes& data)
{
    Writer w;
    w.text(type).u32(uint32_t(data.size())).append(data);
    // RIFF chunks start at even offsets. The padding byte isn't counted in the size written above,
    // so 5 bytes of data say 5 and take up 6.
    if (data.size() % 2) w.u8(0);
    return w.bytes;
}

// An animated WebP file of that canvas size, whose one frame is the still WebP file's image (a
// still image must fill its canvas; a frame need not).
Bytes webp_of_canvas(const Bytes& still, uint32_t width, uint32_t height)
{
    const Bytes image(still.begin() + 12, still.end());  // the "VP8 " chunk behind the RIFF head
    // The frame's position, its width and height less one, 100 ms of duration and a flags byte
    // make 16 bytes, then the image chunk. The frame keeps the still picture's true size, as its
    // data would not match another.
    const Bytes frame =
        Writer().u24(0).u24(0).u24(WIDTH - 1).u24(HEIGHT - 1).u24(100).u8(0).append(image).bytes;
    Writer body;
    // The flag 0x02 marks the file as animated. The canvas sides are stored less one in 24 bits,
    // so 50000 is written as 49999.
    body.text("WEBP")
        .append(riff_chunk("VP8X", Writer().u8(0x02).u24(0).u24(width - 1).u24(height - 1).bytes))
        .append(riff_chunk("ANIM", Bytes(6, 0)))
        .append(riff_chunk("ANMF", frame));
    // The RIFF size counts from "WEBP" on, which is why that text is part of the body, and leaves
    // out the eight bytes before it.
    return Writer().text("RIFF").u32(uint32_t(body.bytes.size())).append(body.bytes).bytes;
}

// The CRC of a PNG chunk, over its type and data.
uint32_t png_crc(const uint8_t* bytes, size_t size)
{
    uint32_t crc = 0xFFFFFFFF;
    for (size_t i = 0; i < size; ++i) {
        crc ^= bytes[i];
        // The factor 0 - (crc & 1) is all ones when the lowest bit is set and zero when it isn't,
        // so the polynomial is applied without a branch. The polynomial is in bit-reversed form,
        // which fits shifting to the right.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

// The PNG file with its header chunk saying that size.
Bytes png_of_size(Bytes file, uint32_t width, uint32_t height)
{
    // The header chunk's data follows the signature, its length and its type "IHDR".
    constexpr size_t TYPE = 12;
    // Eight bytes of signature, four of length and four of type come before the data. The width is
    // its first field and the height its second.
    constexpr size_t DATA = 16;
    constexpr size_t CRC = DATA + 13;
    // Values go in big-endian, unlike the writer's: 50000 becomes 00 00 C3 50, with shift 24
    // landing at index 0 and shift 0 at index 3. The third pair clears the old CRC.
    for (auto [at, value] : {std::pair{DATA, width}, {DATA + 4, height}, {CRC, 0u}})
        for (int shift = 24; shift >= 0; shift -= 8)
            file[at + size_t(3 - shift / 8)] = uint8_t(value >> shift);
    // The CRC covers the 17 bytes of type and data, not the length, and must be computed after the
    // new size is in place. With the old one a decoder could refuse the file for its checksum
    // before it judged the size.
    const uint32_t crc = png_crc(file.data() + TYPE, CRC - TYPE);
    for (int shift = 24; shift >= 0; shift -= 8)
        file[CRC + size_t(3 - shift / 8)] = uint8_t(crc >> shift);
    return file;
}

// The HEIF file with every size box ("ispe") saying that size.
Bytes heif_of_size(Bytes file, uint32_t width, uint32_t height)
{
    const std::string box = "ispe";
    // The search finds the type text inside a box, not the box's start, and goes on one byte
    // further after each hit, because a file can hold several such boxes.
    for (auto at = std::search(file.begin(), file.end(), box.begin(), box.end()); at != file.end();
         at = std::search(at + 1, file.end(), box.begin(), box.end())) {
        // the box's version and flags, then the width and height, big-endian
        auto size = at + 8;
        // The new numbers overwrite the old ones in place. The file keeps its length, so offsets
        // elsewhere in it still hold.
        for (uint32_t value : {width, height})
            for (int shift = 24; shift >= 0; shift -= 8) *size++ = uint8_t(value >> shift);
    }
    return file;
}

// The size is the one the file claims, not that of the pixels it holds.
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
    // A real small photo goes here for the formats whose file is made by altering or wrapping one;
    // the converter is given the other path.
    const std::string scratch = folder.path("small");
    std::string problem;
    // PNG, WebP, HEIF and AVIF start from a real file, while BMP, GIF and TIFF are written by
    // hand. The problem stays empty unless an outside encoder was needed and could not do its
    // work, and then the row is skipped.
    switch (c.kind) {
        case FileKind::Png:
            test_support::write_png(scratch, quadrant_picture(UPRIGHT, false));
            write_bytes(from, png_of_size(read_bytes(scratch), c.width, c.height));
            break;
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
        // HEIF and AVIF share this branch, as both keep their size in "ispe" boxes and differ here
        // in the encoder's flag.
        default:
            problem = libheif_write(quadrant_picture(UPRIGHT, false), c.kind == FileKind::Avif, 1,
                                    scratch);
            if (problem.empty())
                write_bytes(from, heif_of_size(read_bytes(scratch), c.width, c.height));
            break;
    }
    if (!problem.empty()) GTEST_SKIP() << problem;
    ConvertedPhoto info;
    // The whole reason is compared, so it must name the claimed size and not that of the small
    // picture inside: "too large to convert (50000 x 50000 pixels)".
    EXPECT_EQ(convert_to_jpeg(c.kind, from, to, info), "too large to convert (" +
                                                           std::to_string(c.width) + " x " +
                                                           std::to_string(c.height) + " pixels)");
    EXPECT_FALSE(fs::exists(to));
}

// 50000 x 50000 is 2,500,000,000 pixels, more than a signed 32-bit integer holds, while each side
// still fits JPEG's 16 bits. These rows therefore test the bound on the area and the last one the
// bound on a side, with 70000 above 65535.
INSTANTIATE_TEST_SUITE_P(Files, DeclaredTooLarge,
                         testing::Values(HugeCase{"Png", FileKind::Png, 50000, 50000},
                                         HugeCase{"Heic", FileKind::Heif, 50000, 50000},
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

// The defaults describe a plain 24-bit, uncompressed, bottom-up file, so each row names just what
// differs from that.
struct BmpCase {
    const char* name;
    // The size of the information header in bytes, which also tells its kind: 12 for the OS/2
    // form, 40 for the common one, more for those with the masks inside.
    uint32_t header = 40;
    int bits = 24;
    uint32_t compression = 0;
    bool top_down = false;
    std::vector<uint32_t> masks = {};  // red, green, blue (and alpha) when given
    bool hole = false;                 // pixel (1, 1) wholly transparent, the rest opaque
    const char* refused = nullptr;     // a part of the reason
};

// The writer and the check both take their colours from here. The diagonal pattern makes
// neighbours differ along rows and columns, so pixels shifted by one place show up. One-bit files
// have just two colours to choose from.
int colour_index(const BmpCase& c, int x, int y)
{
    return (x + y) % (c.bits == 1 ? 2 : 4);
}

uint32_t packed(const Rgb& colour, uint8_t alpha, const std::vector<uint32_t>& masks)
{
    const uint8_t values[4] = {colour.r, colour.g, colour.b, alpha};
    uint32_t pixel = 0;
    for (size_t i = 0; i < masks.size(); ++i) {
        // A mask must be one unbroken run of bits and not zero: for zero the count would be 32,
        // too far to shift a 32-bit value.
        const int shift = std::countr_zero(masks[i]);
        const uint32_t top = masks[i] >> shift;
        // Scales 0 to 255 onto the mask's range, rounding to the nearest, then moves it into
        // place; the division comes before the shift. With the mask 0x7C00 the top is 31, so 255
        // gives (7905 + 127) / 255 = 31, shifted by 10 to 0x7C00. With an 8-bit mask the value
        // comes out unchanged.
        pixel |= (values[i] * top + 127) / 255 << shift;
    }
    return pixel;
}

Bytes bmp_file(const BmpCase& c)
{
    const bool core = c.header == 12;
    const bool paletted = c.bits <= 8;
    // The table has just the colours in use, even at 8 bits. The 12-byte header has no field for
    // their number, so there the short table shows only in the offset of the pixels: 14 + 12 + 4 *
    // 3 = 38.
    const int entries = paletted ? (c.bits == 1 ? 2 : 4) : 0;
    // Behind a 40-byte header the masks are separate and push the table and pixels back; a larger
    // header has them inside its own size.
    const bool masks_behind = c.header == 40 && !c.masks.empty();
    // For the 565 row this is 14 + 40 + 12 = 66, and as it has no colour table the pixels start
    // there too.
    const uint32_t table_at = 14 + c.header + (masks_behind ? 4 * uint32_t(c.masks.size()) : 0);
    const uint32_t pixels_at = table_at + uint32_t(entries) * (core ? 3 : 4);
    // Rows are rounded up to whole groups of 32 bits. Five pixels of 24 bits are 120 bits, so (120
    // + 31) / 32 * 4 = 16 bytes, of which 15 hold colours.
    const size_t stride = (size_t(BMP_WIDTH) * size_t(c.bits) + 31) / 32 * 4;

    Writer w;
    w.text("BM").u32(pixels_at + uint32_t(stride) * BMP_HEIGHT).u32(0).u32(pixels_at).u32(c.header);
    if (core) {
        // This header has 16-bit sides and ends after the bit depth.
        w.u16(BMP_WIDTH).u16(BMP_HEIGHT).u16(1).u16(uint32_t(c.bits));
    } else {
        // A negative height marks rows stored from the top: -3 is written as 0xFFFFFFFD.
        w.u32(BMP_WIDTH).u32(c.top_down ? uint32_t(-BMP_HEIGHT) : BMP_HEIGHT).u16(1);
        w.u16(uint32_t(c.bits))
            .u32(c.compression)
            .u32(0)
            .u32(2835)
            .u32(2835)
            .u32(uint32_t(entries))
            .u32(0);
        // In a larger header the masks come straight after its first 40 bytes, the part just
        // written.
        for (size_t i = 0; c.header > 40 && i < c.masks.size(); ++i) w.u32(c.masks[i]);
        // Brings the header to the length it states: 124 is filled up with zeros, 40 is already
        // right, and the unknown 20 is cut short.
        w.bytes.resize(14 + c.header, 0);
        // This must come after the resize, which would cut off masks that lie behind a 40-byte
        // header.
        for (size_t i = 0; masks_behind && i < c.masks.size(); ++i) w.u32(c.masks[i]);
    }
    for (int i = 0; i < entries; ++i) {
        w.u8(COLOURS[i].b).u8(COLOURS[i].g).u8(COLOURS[i].r);
        // Entries have a fourth, unused byte except under the 12-byte header, matching the 3 or 4
        // in the pixel offset above.
        if (!core) w.u8(0);
    }
    // The layouts that hold without given masks: 5 bits a colour at 16 bits, and blue, green, red,
    // alpha in byte order at 32. Paletted and 24-bit rows don't use them.
    const std::vector<uint32_t> masks =
        !c.masks.empty() ? c.masks
        : c.bits == 16   ? std::vector<uint32_t>{0x7C00, 0x03E0, 0x001F}
                         : std::vector<uint32_t>{0xFF0000, 0xFF00, 0xFF, 0xFF000000};
    for (int row = 0; row < BMP_HEIGHT; ++row) {
        // Without top_down the first row written is the picture's last, y = 2.
        const int y = c.top_down ? row : BMP_HEIGHT - 1 - row;
        // Starting from zeros gives the padding its value and lets the paletted pixels be combined
        // with OR.
        Bytes line(stride, 0);
        for (int x = 0; x < BMP_WIDTH; ++x) {
            const int index = colour_index(c, x, y);
            const Rgb& colour = COLOURS[index];
            // Opaque 32-bit pixels are written with a zero fourth byte, as most programs do.
            const uint8_t alpha = !c.hole ? 0 : (x == 1 && y == 1) ? 0 : 255;
            if (paletted) {
                // The leftmost pixel takes the highest bits. At 4 bits, x = 1 gives byte 0 and a
                // shift of 8 - 4 - 4 = 0, and x = 2 gives byte 1 and a shift of 4. At 8 bits the
                // shift is 0 throughout.
                line[size_t(x * c.bits / 8)] |= uint8_t(index << (8 - c.bits - x * c.bits % 8));
            } else if (c.bits == 24) {
                line[size_t(3 * x)] = colour.b;
                line[size_t(3 * x + 1)] = colour.g;
                line[size_t(3 * x + 2)] = colour.r;
            } else {
                const uint32_t pixel = packed(colour, alpha, masks);
                // Low byte first, two bytes for 16 bits and four for 32.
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

// These tests call the BMP reader directly, without a JPEG in between, whose losses would rule out
// comparing exact colours.
class BmpFiles : public testing::TestWithParam<BmpCase> {};

TEST_P(BmpFiles, AreReadPixelForPixelOrRefusedWithTheReason)
{
    const BmpCase& c = GetParam();
    TempFolder folder;
    write_bytes(folder.path("photo.bmp"), bmp_file(c));
    DecodedPhoto photo;
    const std::string reason = read_bmp(folder.path("photo.bmp"), LARGEST_PIXELS, photo);
    if (c.refused) {
        // A part of the reason is enough, so its wording may change around the words a row names.
        // The photo isn't looked at after a refusal.
        EXPECT_NE(reason.find(c.refused), std::string::npos) << reason;
        return;
    }
    ASSERT_EQ(reason, "");
    // The size is asserted before the loop, which indexes the pixels by it.
    ASSERT_EQ(photo.width, BMP_WIDTH);
    ASSERT_EQ(photo.height, BMP_HEIGHT);
    for (int y = 0; y < BMP_HEIGHT; ++y)
        for (int x = 0; x < BMP_WIDTH; ++x) {
            // The reader's rows run from the top, three bytes a pixel and without padding,
            // whatever the file's layout was.
            const uint8_t* p = &photo.rgb[size_t(y * BMP_WIDTH + x) * 3];
            // Without a hole the 32-bit rows have a fourth byte of zero throughout and must still
            // keep their colours. With one, the other pixels are 255 and the zero at (1, 1) means
            // transparent, shown black.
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
    // The last row is 15 bytes of colour and one of padding, so the byte taken away is padding:
    // the reader wants the full stride of every row, 102 bytes in this file, and refuses 101.
    bytes.pop_back();
    write_bytes(folder.path("photo.bmp"), bytes);
    DecodedPhoto photo;
    EXPECT_EQ(read_bmp(folder.path("photo.bmp"), LARGEST_PIXELS, photo),
              "a BMP file that ends before its last row of pixels");
}

// ---- GIF files: the first image, interlaced rows in place, the transparent colour black

TEST(GifFiles, GiveTheirInterlacedRowsInPlaceAndTheTransparentColourBlack)
{
    if (!have_pillow()) GTEST_SKIP() << "Python's imaging library (python3-pil) is not installed";
    TempFolder folder;
    constexpr int width = 7;
    // The passes hold rows 0, 8, 16, then 4, 12, then 2, 6, 10, 14, 18, then the ten odd rows, 20
    // in all. A reader that leaves them in the order stored mixes up the pattern.
    constexpr int height = 20;  // all four passes of an interlaced image
    Bytes indices;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) indices.push_back(uint8_t((x * 3 + y) % 4));
    write_bytes(folder.path("indices"), indices);
    // The size is written out here again and must match the constants above. The palette follows
    // the order of COLOURS, and index 3, white, is made transparent. The script uses single quotes
    // because the shell command wraps it in double ones.
    const std::string script =
        "import sys; from PIL import Image; "
        "im = Image.frombytes('P', (7, 20), open(sys.argv[1], 'rb').read()); "
        "im.putpalette([255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255]); "
        "im.save(sys.argv[2], interlace=True, transparency=3)";
    ASSERT_TRUE(run(PYTHON + " -c \"" + script + "\" " + quoted(folder.path("indices")) + " " +
                    quoted(folder.path("photo.gif"))));
    DecodedPhoto photo;
    ASSERT_EQ(read_gif(folder.path("photo.gif"), LARGEST_PIXELS, photo), "");
    ASSERT_EQ(photo.width, width);
    ASSERT_EQ(photo.height, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The same formula as for the indices written above, so the two must change together.
            const int index = (x * 3 + y) % 4;
            const uint8_t* p = &photo.rgb[size_t(y * width + x) * 3];
            EXPECT_EQ((Rgb{p[0], p[1], p[2]}), index == 3 ? BLACK : COLOURS[index])
                << "at " << x << ", " << y;
        }
    EXPECT_TRUE(photo.exif.empty());
}

// ---- EXIF payloads in the reader's form

const Bytes TIFF_HEAD = {'M', 'M', 0, 42, 0, 0, 0, 8};
// The six bytes that lead the EXIF data in a JPEG segment, and that the payloads below must start
// with.
const Bytes EXIF_HEAD = {'E', 'x', 'i', 'f', 0, 0};

Bytes joined(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST(ExifPayloads, TakeEachFormatsFormIntoTheReadersForm)
{
    // The common form: the six-byte header, then the TIFF structure. The calls below must either
    // reach exactly this or give nothing.
    const Bytes payload = joined({EXIF_HEAD, TIFF_HEAD});
    // A HEIF item: the offset to the TIFF structure, then the structure, with or without the
    // header that a JPEG segment has.
    EXPECT_EQ(exif_from_heif_item(joined({{0, 0, 0, 6}, EXIF_HEAD, TIFF_HEAD})), payload);
    // With an offset of zero the structure follows directly, and the missing header has to be
    // added.
    EXPECT_EQ(exif_from_heif_item(joined({{0, 0, 0, 0}, TIFF_HEAD})), payload);
    // Nine bytes on is past the end of the eight that follow the offset, so there is no structure
    // to take.
    EXPECT_EQ(exif_from_heif_item(joined({{0, 0, 0, 9}, TIFF_HEAD})), Bytes());
    // Added to the four bytes of the offset itself in 32 bits, this value would wrap round to 3
    // and seem to lie inside the item.
    EXPECT_EQ(exif_from_heif_item(joined({{0xFF, 0xFF, 0xFF, 0xFF}, TIFF_HEAD})), Bytes());
    // Too short to hold even the offset.
    EXPECT_EQ(exif_from_heif_item(Bytes{0, 0}), Bytes());
    // A WebP chunk.
    EXPECT_EQ(exif_from_tiff(TIFF_HEAD), payload);
    // A payload that already has the header is left as it is, not given a second one.
    EXPECT_EQ(exif_from_tiff(payload), payload);
    // The mark says little-endian but the 42 is stored big-endian, and the four bytes are too few
    // for a TIFF header in any case.
    EXPECT_EQ(exif_from_tiff(Bytes{'I', 'I', 0, 42}), Bytes());
}

TEST(ExifPayloads, CarryATiffFilesDatesToTheReader)
{
    // When both dates are there the second argument wins; with a null for either, the other is
    // used.
    EXPECT_EQ(date_text(exif_date(exif_with_dates("2020:01:02 03:04:05", "2019:06:07 08:09:10"))),
              "2019:06:07 08:09:10");
    EXPECT_EQ(date_text(exif_date(exif_with_dates("2020:01:02 03:04:05", nullptr))),
              "2020:01:02 03:04:05");
    EXPECT_EQ(date_text(exif_date(exif_with_dates(nullptr, "2019:06:07 08:09:10"))),
              "2019:06:07 08:09:10");
    // The date takes the first 19 characters, and the text behind them doesn't spoil it.
    EXPECT_EQ(date_text(exif_date(exif_with_dates("2020:01:02 03:04:05 and more text", nullptr))),
              "2020:01:02 03:04:05");
}

TEST(ExifPayloads, GiveTheOrientationOnlyWhenItIsOne)
{
    // A big-endian first directory of one SHORT entry.
    auto with_orientation = [](uint16_t tag, uint16_t type, uint8_t value) {
        // After the two headers come the entry count, then the tag, type, count of one and value,
        // then an empty offset to the next directory: 2 + 12 + 4 bytes. A big-endian SHORT fills
        // the first two bytes of the four-byte value field.
        return joined({EXIF_HEAD,
                       TIFF_HEAD,
                       {0, 1, uint8_t(tag >> 8), uint8_t(tag), 0, uint8_t(type), 0, 0, 0, 1, 0,
                        value, 0, 0, 0, 0, 0, 0}});
    };
    EXPECT_EQ(exif_orientation(with_orientation(0x0112, 3, 6)), 6);
    // Orientations end at 8, so 9 is read as upright.
    EXPECT_EQ(exif_orientation(with_orientation(0x0112, 3, 9)), 1);
    // As a LONG the same four bytes would read 0x00060000, so the type has to be checked before
    // the value is used.
    EXPECT_EQ(exif_orientation(with_orientation(0x0112, 4, 6)), 1);
    EXPECT_EQ(exif_orientation(with_orientation(0x0113, 3, 6)), 1);
    Bytes cut = with_orientation(0x0112, 3, 6);
    // Takes away the next directory's offset and the entry's value field. The entry is announced
    // but incomplete, and the answer falls back to 1.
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
    // One rule to a line; the part behind "leak:" is matched against the modules and functions in
    // a leak's stack. The text is a literal, so it stays valid after the return.
    return "leak:libx265.so\n";
}
