// Photos of every kind a phone or a camera makes, written at test time by Debian's tools
// (heif-enc, avifenc, cwebp, Python's imaging library, with dates and orientations written by
// exiftool), by libheif's own encoder where a file must hold a rotation or mirroring, and by
// libpng. Each maker says why it could not make its photo (a tool missing here), so that a test
// skips with the reason.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace test_support {

// A picture as it is stored: 8-bit R, G, B, A, top row first.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// A picture of one opaque colour (0x00RRGGBB).
Picture plain_picture(int width, int height, uint32_t colour);

void write_png(const std::string& path, const Picture& picture);

// Who makes a test photo, and so where its orientation goes.
enum class Maker {
    HeifEnc,  // heif-enc from a PNG file; an orientation only in the EXIF data, which HEIF ignores
    Libheif,  // libheif's encoder, HEVC; the orientation as the file's rotation and mirroring
    AvifEnc,  // avifenc from a PNG file; the orientation as its rotation and mirroring
    Cwebp,    // cwebp from a PNG file; the orientation in the EXIF chunk
    PilTiff,  // Pillow, LZW-compressed; the orientation in the TIFF's own Orientation tag
    PilGif,
    PilBmp,
    PilJpeg,  // Pillow; the orientation in the EXIF segment
    Libpng,   // no orientation: a PNG photo is shown as it is stored
};

enum class DateSource { None, Original, DateTime };

// The date that DateSource::Original and DateSource::DateTime write.
inline constexpr char PHOTO_DATE[] = "2024:05:06 07:08:09";

// Writes the picture as the maker does into `to`, then the EXIF orientation (1 to 8) and the
// date `when` ("2024:05:06 07:08:09") where the maker keeps them there (the orientation where it
// keeps it otherwise). Empty when done, else why it could not be.
std::string make_photo(Maker maker, const Picture& picture, int orientation, DateSource date,
                       const std::string& to, const std::string& when = PHOTO_DATE);

// A HEIF file written by libheif's encoder (HEVC, or AV1 when av1 is true): the picture stored
// with the rotation and mirroring that EXIF orientation `orientation` means.
std::string libheif_write(const Picture& picture, bool av1, int orientation, const std::string& to);

// The command run through the shell, its output thrown away; whether it ended with 0.
bool run_quietly(const std::string& command);
std::string quoted(const std::string& text);

// Debian's Python, which has the imaging library (python3-pil), whatever python3 comes first.
inline const std::string PYTHON = "/usr/bin/python3";
bool have_pillow();

}  // namespace test_support
