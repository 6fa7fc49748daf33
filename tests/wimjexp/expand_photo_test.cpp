// The decoder's results for good photos: every depth code, every kind of JPEG file, EXIF
// orientations, the fit to the screen and the palette.
#include <algorithm>
#include <set>

#include "colour_reduction.h"
#include "expand_fixture.h"
#include "test_support/case_name.h"
#include "test_support/exif_builder.h"

namespace wimjexp_test {
namespace {

struct DepthCase {
    const char* name;
    DWORD options;
    int bits;
    // Both limits are 0 for 24-bit images, which have no colour table.
    DWORD min_colours;  // of the colour table
    DWORD max_colours;
    double max_error;  // mean per channel against the photo (its grey for grey)
};

void PrintTo(const DepthCase& c, std::ostream* out)
{
    *out << c.name;
}

class DepthCodes : public ExpandTest, public testing::WithParamInterface<DepthCase> {};

TEST_P(DepthCodes, GiveTheirKindOfBitmapAndAMatchingPalette)
{
    const DepthCase& c = GetParam();
    // Smaller than the fixture's 640 x 480 screen, so fitting leaves the size alone and the result
    // can be compared pixel by pixel.
    const Picture source = photo(120, 80);
    write_photo(dir.path("p.imj"), source);
    auto image = decode(dir.path("p.imj"), c.options);
    ASSERT_TRUE(image);

    EXPECT_EQ(image->header.biSize, 40u);
    EXPECT_EQ(image->width(), 120);
    EXPECT_EQ(image->height(), 80);
    EXPECT_EQ(image->header.biPlanes, 1);
    EXPECT_EQ(image->header.biBitCount, c.bits);
    EXPECT_EQ(image->header.biCompression, DWORD(BI_RGB));
    EXPECT_GE(image->header.biClrUsed, c.min_colours);
    EXPECT_LE(image->header.biClrUsed, c.max_colours);
    EXPECT_EQ(image->header.biSizeImage, image->stride * 80);
    // Header, four bytes for each table entry, then the rows: with 256 colours that is 40 + 1024 +
    // 120 * 80 = 10664 bytes. The block may be larger, since an allocator may round up.
    EXPECT_GE(image->block_size(), 40 + 4 * image->header.biClrUsed + image->stride * 80);

    // The mask removes the flags, so grey is recognised with and without them.
    const bool grey = (c.options & IMJ_DEPTH_MASK) == IMJ_DEPTH_GRAY;
    Picture want = source;
    if (grey) {
        // One grey byte per pixel is spread over three channels, because mean_error() compares RGB
        // with RGB.
        const Bytes luma = grey_of(source);
        for (size_t i = 0; i < luma.size(); ++i)
            want.rgb[3 * i] = want.rgb[3 * i + 1] = want.rgb[3 * i + 2] = luma[i];
    }
    EXPECT_LE(mean_error(*image, want), c.max_error);

    EXPECT_EQ(image->palette_version(), 0x300);
    const WORD entries = image->palette_entries();
    // A true-colour image has no colour table, yet a logical palette is still filled in for it.
    if (c.bits == 24) {
        EXPECT_GE(entries, 1);
        EXPECT_LE(entries, 16);
    } else if (grey) {
        // Asserted so that the loop below reads only entries that exist.
        ASSERT_EQ(entries, 256);
        std::set<int> levels;
        for (size_t i = 0; i < 256; ++i) {
            const PALETTEENTRY e = image->palette_entry(i);
            EXPECT_TRUE(e.peRed == e.peGreen && e.peGreen == e.peBlue);
            // The first sixteen entries are an even grey scale of their own, in steps of 17 from 0
            // to 255, so they cover the whole range without the others.
            if (i < 16) {
                EXPECT_EQ(e.peRed, i * 17) << "entry " << i;
            }
            levels.insert(e.peRed);
        }
        // With sixteen levels used at the front, the other 240 entries must supply each remaining
        // level exactly once.
        EXPECT_EQ(levels.size(), 256u);
    } else {
        // The logical palette is the colour table, entry for entry.
        ASSERT_EQ(entries, image->header.biClrUsed);
        for (size_t i = 0; i < entries; ++i) {
            const PALETTEENTRY e = image->palette_entry(i);
            // An RGBQUAD stores blue first and a PALETTEENTRY red first, so the two are compared
            // field by field and not as memory.
            const RGBQUAD& q = image->table[i];
            EXPECT_TRUE(e.peRed == q.rgbRed && e.peGreen == q.rgbGreen && e.peBlue == q.rgbBlue &&
                        e.peFlags == 0)
                << "entry " << i;
        }
    }
}

// Without IMJ_OPTIMIZED_PALETTE the colours are fixed, so the table size is exact: 256 or 16. The
// optimized 256-colour case needs at least 17, which a 16-colour result would not reach. The error
// limits grow as the colours fit the photo less well, up to 65 for the dithered VGA colours, where
// single pixels lie far from the photo even if their average is close.
INSTANTIATE_TEST_SUITE_P(
    Cases, DepthCodes,
    testing::Values(DepthCase{"TrueColour", IMJ_DEPTH_TRUECOLOR, 24, 0, 0, 6.0},
                    DepthCase{"TrueColourWithFlags", IMJ_DEPTH_TRUECOLOR | FLAGS, 24, 0, 0, 6.0},
                    DepthCase{"Colours256", IMJ_DEPTH_256 | FLAGS, 8, 17, 256, 10.0},
                    DepthCase{"Colours256Fixed", IMJ_DEPTH_256 | IMJ_DITHER, 8, 256, 256, 22.0},
                    DepthCase{"Colours256Nearest", IMJ_DEPTH_256, 8, 256, 256, 22.0},
                    DepthCase{"Colours16", IMJ_DEPTH_16 | FLAGS, 4, 2, 16, 18.0},
                    DepthCase{"Colours16Nearest", IMJ_DEPTH_16 | IMJ_OPTIMIZED_PALETTE, 4, 2, 16,
                              18.0},
                    DepthCase{"Colours16Vga", IMJ_DEPTH_16 | IMJ_DITHER, 4, 16, 16, 65.0},
                    DepthCase{"Grey", IMJ_DEPTH_GRAY | FLAGS, 8, 256, 256, 4.0},
                    DepthCase{"GreyWithoutFlags", IMJ_DEPTH_GRAY, 8, 256, 256, 4.0}),
    test_support::case_name);

struct InputCase {
    const char* name;
    photo_making::JpegWriteOptions write;
    double max_error;
};

void PrintTo(const InputCase& c, std::ostream* out)
{
    *out << c.name;
}

// Names the settings that the cases vary and leaves the other write options at their defaults.
photo_making::JpegWriteOptions writing(
    bool progressive, bool grey, photo_making::JpegStore store = photo_making::JpegStore::Colour,
    int restart_rows = 0)
{
    photo_making::JpegWriteOptions options;
    options.progressive = progressive;
    options.grey = grey;
    options.store = store;
    options.restart_rows = restart_rows;
    return options;
}

class InputKinds : public ExpandTest, public testing::WithParamInterface<InputCase> {};

TEST_P(InputKinds, DecodeInColourAndInGrey)
{
    const InputCase& c = GetParam();
    const Picture source = photo(96, 64, 7);
    write_photo(dir.path("p.imj"), source, c.write);
    Picture want = source;
    const Bytes luma = grey_of(source);
    Picture grey_want = source;
    // Repeats each grey level in three channels, as a grey decode of any input has to match this
    // picture.
    for (size_t i = 0; i < luma.size(); ++i)
        grey_want.rgb[3 * i] = grey_want.rgb[3 * i + 1] = grey_want.rgb[3 * i + 2] = luma[i];
    // A file written in grey has lost its colours, so even a true-colour decode of it can only
    // give grey.
    if (c.write.grey) want = grey_want;

    auto colour = decode(dir.path("p.imj"), IMJ_DEPTH_TRUECOLOR);
    ASSERT_TRUE(colour);
    EXPECT_EQ(colour->width(), 96);
    EXPECT_EQ(colour->height(), 64);
    EXPECT_LE(mean_error(*colour, want), c.max_error);

    // The same file is decoded again in grey, so each storage kind is checked for both outputs
    // against one error limit.
    auto grey = decode(dir.path("p.imj"), IMJ_DEPTH_GRAY | FLAGS);
    ASSERT_TRUE(grey);
    EXPECT_LE(mean_error(*grey, grey_want), c.max_error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InputKinds,
    testing::Values(InputCase{"Baseline", writing(false, false), 6.0},
                    InputCase{"Progressive", writing(true, false), 6.0},
                    InputCase{"RestartMarkers", writing(false, false, {}, 1), 6.0},
                    InputCase{"ProgressiveWithRestarts", writing(true, false, {}, 2), 6.0},
                    InputCase{"Grey", writing(false, true), 3.0},
                    InputCase{"GreyProgressive", writing(true, true), 3.0},
                    InputCase{"Cmyk", writing(false, false, photo_making::JpegStore::Cmyk), 7.0},
                    InputCase{"Ycck", writing(false, false, photo_making::JpegStore::Ycck), 7.0},
                    InputCase{"YcckProgressive",
                              writing(true, false, photo_making::JpegStore::Ycck), 7.0}),
    test_support::case_name);

// The colours of the four quarters as stored, for a photo that the orientation turns into
// quarters(): red, green / blue, white.
struct OrientationCase {
    // The EXIF value, 1 to 8; from 5 upwards the photo is stored with its width and height
    // exchanged.
    int orientation;
    std::array<Rgb, 4> stored;  // top left, top right, bottom left, bottom right
};

void PrintTo(const OrientationCase& c, std::ostream* out)
{
    *out << "orientation " << c.orientation;
}

class Orientations : public ExpandTest, public testing::WithParamInterface<OrientationCase> {};

TEST_P(Orientations, TurnThePhotoUpright)
{
    const OrientationCase& c = GetParam();
    const bool turned = c.orientation >= 5;
    photo_making::JpegWriteOptions options;
    options.exif_orientation = c.orientation;
    // Stored upright as 32 x 64 when turned, so that each of the eight cases is shown as 64 x 32.
    write_photo(dir.path("p.imj"), four_colours(turned ? 32 : 64, turned ? 64 : 32, c.stored),
                options);
    auto image = decode(dir.path("p.imj"), IMJ_DEPTH_TRUECOLOR);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 64);
    EXPECT_EQ(image->height(), 32);
    // Four different colours tell all eight orientations apart, mirrored ones included, which the
    // size alone could not.
    expect_quarters(*image, {R, G, B, W});
}

TEST_P(Orientations, AreIgnoredWhenSwitchedOff)
{
    const OrientationCase& c = GetParam();
    const bool turned = c.orientation >= 5;
    photo_making::JpegWriteOptions options;
    options.exif_orientation = c.orientation;
    write_photo(dir.path("p.imj"), four_colours(turned ? 32 : 64, turned ? 64 : 32, c.stored),
                options);
    // The same files as above must now come out with their stored shape and colours, as if they
    // had no tag.
    environment.apply_orientation = false;
    auto image = decode(dir.path("p.imj"), IMJ_DEPTH_TRUECOLOR);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), turned ? 32 : 64);
    expect_quarters(*image, c.stored);
}

// Orientation 6 needs a quarter turn clockwise: stored as G, W over R, B, the bottom left R moves
// to the top left and the top left G to the top right, which gives R, G over B, W.
INSTANTIATE_TEST_SUITE_P(
    Cases, Orientations,
    testing::Values(OrientationCase{1, {R, G, B, W}}, OrientationCase{2, {G, R, W, B}},
                    OrientationCase{3, {W, B, G, R}}, OrientationCase{4, {B, W, R, G}},
                    OrientationCase{5, {R, B, G, W}}, OrientationCase{6, {G, W, R, B}},
                    OrientationCase{7, {W, G, B, R}}, OrientationCase{8, {B, R, W, G}}),
    [](const testing::TestParamInfo<OrientationCase>& param_info) {
        // The case has no name member for test_support::case_name, so the number makes the test's
        // name, without the spaces of PrintTo(), which GoogleTest does not allow in names.
        return "Orientation" + std::to_string(param_info.param.orientation);
    });

using CameraSegments = ExpandTest;

TEST_F(CameraSegments, OrientationIsFoundBehindAnXmpSegment)
{
    photo_making::JpegWriteOptions options;
    options.exif_orientation = 3;
    write_photo(dir.path("exif.jpg"), four_colours(64, 32, {W, B, G, R}), options);
    Bytes file = read_bytes(dir.path("exif.jpg"));
    const std::string xmp = "http://ns.adobe.com/xap/1.0/";
    // The length field counts its own two bytes but not the marker: 2 + 28 for the namespace + 1
    // for its zero + 300 of filling = 331, stored as 0x01, 0x4B.
    const size_t length = 2 + xmp.size() + 1 + 300;
    Bytes segment = {0xFF, 0xE1, uint8_t(length >> 8), uint8_t(length)};
    segment.insert(segment.end(), xmp.begin(), xmp.end());
    // The whole segment is the two marker bytes plus `length`. Growing it with spaces also fills
    // the place of the terminating zero, which the next line therefore sets afterwards.
    segment.resize(2 + length, ' ');
    segment[4 + xmp.size()] = 0;
    // Goes in front of the first 0xE1 segment, which holds the orientation. Both segments use that
    // marker, so a reader that stops at the first one would miss the tag.
    file.insert(file.begin() + long(find_marker(file, 0xE1)), segment.begin(), segment.end());
    write_bytes(dir.path("p.imj"), file);
    auto image = decode(dir.path("p.imj"), IMJ_DEPTH_TRUECOLOR);
    ASSERT_TRUE(image);
    expect_quarters(*image, {R, G, B, W});
}

// Camera segments of both byte orders, with the tags around the orientation that cameras write;
// a damaged one leaves the photo as it is stored.
struct SegmentCase {
    const char* name;
    // Builds the complete segment, marker included, that the test inserts into a photo written
    // without one.
    test_support::ExifBuilder exif;
    std::array<Rgb, 4> stored;
};

void PrintTo(const SegmentCase& c, std::ostream* out)
{
    *out << c.name;
}

using Order = test_support::ExifBuilder::Order;
constexpr auto IMAGE = test_support::ExifBuilder::Directory::Image;

// A camera's tags around the orientation that a case adds.
test_support::ExifBuilder camera(Order order)
{
    // The tags 0x010F and 0x0132 lie on either side of the orientation's 0x0112, so the reader has
    // to step over other entries to find it. The builder is returned by value, and each case adds
    // its own orientation to its copy.
    test_support::ExifBuilder exif(order);
    exif.text_tag(IMAGE, 0x010F, "Maker")
        .text_tag(IMAGE, 0x0132, "2024:01:02 03:04:05")
        .text_tag(test_support::ExifBuilder::Directory::Exif, 0x9003, "2023:06:07 08:09:10");
    return exif;
}

class CameraSegmentKinds : public ExpandTest, public testing::WithParamInterface<SegmentCase> {};

TEST_P(CameraSegmentKinds, TurnThePhotoAsTheirOrientationSays)
{
    const SegmentCase& c = GetParam();
    write_photo(dir.path("plain.jpg"), four_colours(64, 32, c.stored));
    Bytes file = read_bytes(dir.path("plain.jpg"));
    const Bytes segment = c.exif.segment();
    // Two bytes in is straight after the start marker, so the camera's segment comes before all
    // others.
    file.insert(file.begin() + 2, segment.begin(), segment.end());
    write_bytes(dir.path("p.imj"), file);
    auto image = decode(dir.path("p.imj"), IMJ_DEPTH_TRUECOLOR);
    ASSERT_TRUE(image);
    expect_quarters(*image, {R, G, B, W});
}

// Both damaged cases carry orientation 3 on a photo stored upright, so applying it would reverse
// the quarters and fail. The count 0x80000001 times two bytes per value is 0x100000002, which cut
// to 32 bits is 2, the size of a proper entry; a check on the product has to be made in a wider
// type.
INSTANTIATE_TEST_SUITE_P(
    Segments, CameraSegmentKinds,
    testing::Values(
        SegmentCase{
            "LittleEndian", camera(Order::Little).short_tag(IMAGE, 0x0112, 3), {W, B, G, R}},
        SegmentCase{"BigEndian", camera(Order::Big).short_tag(IMAGE, 0x0112, 2), {G, R, W, B}},
        SegmentCase{"OrientationCountPastTheEnd",
                    camera(Order::Big).short_tag(IMAGE, 0x0112, 3).count(0x80000001),
                    {R, G, B, W}},
        SegmentCase{"FirstDirectoryPastTheEnd",
                    camera(Order::Little).short_tag(IMAGE, 0x0112, 3).directory_at(IMAGE, 900),
                    {R, G, B, W}}),
    test_support::case_name);

using FitToScreen = ExpandTest;

TEST_F(FitToScreen, ScalesALargerPhotoToTheLargestSizeThatFits)
{
    // 64 / 200 = 0.32 is smaller than 48 / 100 = 0.48, so the width decides and the height becomes
    // 100 * 0.32 = 32.
    environment.screen_width = 64;
    environment.screen_height = 48;
    write_photo(dir.path("p.imj"), quarters(200, 100));
    for (DWORD options : {DWORD(IMJ_DEPTH_TRUECOLOR), IMJ_DEPTH_256 | FLAGS, IMJ_DEPTH_16 | FLAGS,
                          IMJ_DEPTH_GRAY | FLAGS}) {
        auto image = decode(dir.path("p.imj"), options);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width(), 64) << options;
        EXPECT_EQ(image->height(), 32) << options;
    }
    auto image = decode(dir.path("p.imj"), IMJ_DEPTH_TRUECOLOR);
    expect_quarters(*image, {R, G, B, W});
}

TEST_F(FitToScreen, FitsATurnedPhotoAsItIsShown)
{
    environment.screen_width = 64;
    environment.screen_height = 48;
    photo_making::JpegWriteOptions options;
    options.exif_orientation = 6;
    // Stored as 100 x 200 and shown as 200 x 100, which fits as 64 x 32. Fitting the stored shape
    // first would give 24 x 48 and, once turned, 48 x 24.
    write_photo(dir.path("p.imj"), four_colours(100, 200, {G, W, R, B}), options);
    auto image = decode(dir.path("p.imj"), IMJ_DEPTH_TRUECOLOR);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 64);
    EXPECT_EQ(image->height(), 32);
    expect_quarters(*image, {R, G, B, W});
}

TEST_F(FitToScreen, LeavesSmallerPhotosAndEveryPhotoWhenSwitchedOff)
{
    environment.screen_width = 64;
    environment.screen_height = 48;
    write_photo(dir.path("small.imj"), photo(40, 30));
    write_photo(dir.path("large.imj"), photo(200, 100));
    auto small = decode(dir.path("small.imj"), IMJ_DEPTH_256 | FLAGS);
    ASSERT_TRUE(small);
    EXPECT_EQ(small->width(), 40);
    EXPECT_EQ(small->height(), 30);
    // Changed only after the small photo is decoded, so that one is left alone with fitting on.
    // With fitting still on, the large photo would come out at 64 x 32.
    environment.fit_to_screen = false;
    auto large = decode(dir.path("large.imj"), IMJ_DEPTH_256 | FLAGS);
    ASSERT_TRUE(large);
    EXPECT_EQ(large->width(), 200);
    EXPECT_EQ(large->height(), 100);
}

TEST_F(FitToScreen, AveragesTheAreaThatEachPixelCovers)
{
    // Thin stripes of black and white average out to grey, where dropping rows would not.
    environment.screen_width = 50;
    // From 300 x 300 to 50 x 50, each pixel covers six rows, three black and three white, with a
    // mean of 127.5. Taking every sixth row instead would hit only even rows and give plain black.
    environment.screen_height = 50;
    Picture stripes{300, 300, Bytes(300 * 300 * 3)};
    for (int y = 0; y < 300; ++y)
        std::fill_n(stripes.rgb.begin() + y * 900, 900, uint8_t(y % 2 ? 255 : 0));
    photo_making::JpegWriteOptions options;
    // High quality keeps the one-pixel stripes, the finest detail a picture can have, from being
    // lost in the file already.
    options.quality = 100;
    write_photo(dir.path("p.imj"), stripes, options);
    auto image = decode(dir.path("p.imj"), IMJ_DEPTH_TRUECOLOR);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width(), 50);
    for (int y = 0; y < 50; y += 7)
        for (int x = 0; x < 50; x += 7) EXPECT_NEAR(image->pixel(x, y).g, 128, 12) << x << "," << y;
}

using Palettes = ExpandTest;

// The mean error of the picture drawn with the given colours, without dithering.
double drawn_error(const Picture& picture, const wimjexp::Palette& colours)
{
    wimjexp::Raster raster(picture.width, picture.height, 3);
    raster.pixels = picture.rgb;
    double total = 0;
    // The rows arrive through the callback as one palette index per pixel. Dithering is off, so
    // the total measures how near the colours themselves are and not how their errors are spread.
    wimjexp::reduce_colours(raster, colours, false, [&](int y, const uint8_t* indices) {
        for (int x = 0; x < picture.width; ++x) {
            const uint8_t* p = picture.at(x, y);
            const wimjexp::Colour& c = colours[indices[x]];
            total += std::abs(p[0] - c.r) + std::abs(p[1] - c.g) + std::abs(p[2] - c.b);
        }
    });
    return total / (3.0 * picture.width * picture.height);
}

TEST_F(Palettes, LeadWith16ColoursThatDrawThePhotoWell)
{
    const Picture source = photo(120, 80, 3);
    write_photo(dir.path("p.imj"), source);
    // Neither depth is a 16-colour one: the leading entries have to serve on their own even when
    // the palette goes on behind them or the image has no colour table.
    for (DWORD options : {IMJ_DEPTH_256 | FLAGS, DWORD(IMJ_DEPTH_TRUECOLOR)}) {
        auto image = decode(dir.path("p.imj"), options);
        ASSERT_TRUE(image);
        // Asserted before the loop reads sixteen entries, as a shorter palette would not have
        // them.
        ASSERT_GE(image->palette_entries(), 16);
        wimjexp::Palette first16;
        for (size_t i = 0; i < 16; ++i) {
            const PALETTEENTRY e = image->palette_entry(i);
            first16.push_back({e.peRed, e.peGreen, e.peBlue});
        }
        // The limit is relative to the fixed VGA colours on the same photo, so it needs no
        // absolute error that would have to change with the picture.
        EXPECT_LT(drawn_error(source, first16), 0.6 * drawn_error(source, wimjexp::vga_palette()))
            << options;
    }
}

TEST_F(Palettes, AreWrittenOnlyWhenABufferIsGiven)
{
    write_photo(dir.path("p.imj"), photo(32, 24));
    HGLOBAL image = 0;
    // Calls the decoder directly, because the fixture's expand() always passes a palette buffer.
    ASSERT_EQ(wimjexp::expand_photo(dir.path("p.imj").c_str(), &image, nullptr,
                                    IMJ_DEPTH_256 | FLAGS, environment),
              IMJ_OK);
    EXPECT_NE(image, 0);
    // The handle belongs to the test after a successful call. TearDown() compares the number of
    // live blocks and would fail if this one were kept.
    GlobalFree(image);
}

}  // namespace
}  // namespace wimjexp_test
