// The quadrant pictures and the saver's view of a JPEG file.
#include "quadrant_photos.h"

#include <cstdlib>
#include <cstring>

#include "expand_photo.h"
#include "wimjexp.h"
#include "win16/kernel.h"

namespace vornelix_photos::test_photos {

using test_support::Maker;
using test_support::Picture;

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Rgb. The
// casts to int make the channels print as numbers, since a uint8_t streams as a character.
void PrintTo(const Rgb& c, std::ostream* out)
{
    *out << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ")";
}

bool near(const Rgb& a, const Rgb& b)
{
    // The bytes are promoted to int before subtracting, so a difference can go below zero without
    // wrapping. The limit is inclusive and per channel: 195 against 255 passes, 194 does not.
    return std::abs(a.r - b.r) <= 60 && std::abs(a.g - b.g) <= 60 && std::abs(a.b - b.b) <= 60;
}

Picture quadrant_picture(const Quadrants& q, bool high)
{
    Picture picture{high ? HEIGHT : WIDTH, high ? WIDTH : HEIGHT, {}};
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const bool left = x < picture.width / 2;
            const bool top = y < picture.height / 2;
            const Rgb c =
                top ? (left ? q.top_left : q.top_right) : (left ? q.bottom_left : q.bottom_right);
            // Pixels are appended row by row from the top, as opaque RGBA, so y must stay the
            // outer loop.
            picture.rgba.insert(picture.rgba.end(), {c.r, c.g, c.b, 255});
        }
    return picture;
}

Picture stored_picture(Maker maker, int orientation)
{
    const int stored = maker == Maker::HeifEnc ? 1 : orientation;
    // The shape follows the index used, not the orientation asked for: orientation 6 gives 48 by
    // 64, but for HeifEnc it stays 64 by 48. The orientation must be 1 to 8, as STORED[0] is all
    // black.
    return quadrant_picture(STORED[stored], stored >= 5);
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
            return FileKind::Bmp;
        case Maker::PilJpeg:
            return FileKind::Jpeg;
        case Maker::Libpng:
            break;
    }
    return FileKind::Png;
}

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
    // Rows of a 24-bit DIB are padded to a multiple of four bytes: a width of 50 takes 150 bytes,
    // padded to 152.
    const size_t stride = (size_t(header.biWidth) * 3 + 3) / 4 * 4;
    auto at = [&](int x, int y) {
        // Rows lie bottom up, so y = 0 is the last one in memory, and each pixel is stored blue,
        // green, red.
        const uint8_t* p = bits + stride * size_t(header.biHeight - 1 - y) + 3 * size_t(x);
        return Rgb{p[2], p[1], p[0]};
    };
    const int w = header.biWidth;
    const int h = header.biHeight;
    // For 64 by 48 the samples are at (16, 12), (48, 12), (16, 36) and (48, 36), far from the
    // edges where lossy coding blends colours.
    Shown shown{
        w,
        h,
        {at(w / 4, h / 4), at(3 * w / 4, h / 4), at(w / 4, 3 * h / 4), at(3 * w / 4, 3 * h / 4)}};
    // The colours are copied into shown by now; bits and at must not be used after this.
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
        // The first quadrant that differs ends the check, so the message names only that one.
        if (!near(got_all[i], want_all[i]))
            return testing::AssertionFailure()
                   << NAMES[i] << " is " << testing::PrintToString(got_all[i]) << ", not "
                   << testing::PrintToString(want_all[i]);
    }
    return testing::AssertionSuccess();
}

}  // namespace vornelix_photos::test_photos
