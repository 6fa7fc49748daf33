// A small JPEG writer for the project's tools and tests (sample photos, benchmark inputs, test
// corpora). Plain C++: no API types, no platform needed.
#pragma once

#include <cstdint>

namespace photo_making {

// How the file stores its colours. Cmyk and Ycck files are written as the common photo
// editors write them: inverted CMYK (255 = no ink) with an Adobe marker.
enum class JpegStore { Colour, Cmyk, Ycck };

struct JpegWriteOptions {
    int quality = 90;          // 1..100
    bool progressive = false;  // a progressive file (libjpeg's standard scan script)
    bool grey = false;         // one grey channel: pixels are then width * height bytes of grey
    JpegStore store = JpegStore::Colour;  // for RGB input only
    int restart_rows = 0;                 // a restart marker every n MCU rows, 0 for none
    // EXIF orientation 1..8 written in an APP1 segment; 0 writes no EXIF segment.
    int exif_orientation = 0;
};

// Writes width x height pixels, top row first: 3 bytes R, G, B each (or 1 byte grey when
// options.grey). False when the file cannot be written or the arguments are out of range; a
// file that failed half-way is removed.
bool WriteJpegFile(const char* path, const uint8_t* pixels, int width, int height,
                   const JpegWriteOptions& options);

// The same, with the common options only.
inline bool WriteJpegFile(const char* path, const uint8_t* pixels, int width, int height,
                          int quality, bool progressive, bool grey)
{
    JpegWriteOptions options;
    options.quality = quality;
    options.progressive = progressive;
    options.grey = grey;
    return WriteJpegFile(path, pixels, width, height, options);
}

}  // namespace photo_making
