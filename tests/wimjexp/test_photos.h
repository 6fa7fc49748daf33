// The decoder tests' corpus, made at test time in a temporary directory: small photos written
// by the project's JPEG writer, and files made from them by cutting, patching and garbling.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "jpeg_writer.h"

namespace wimjexp_test {

using Bytes = std::vector<uint8_t>;

struct Rgb {
    int r, g, b;
};

// A directory of its own for one test, removed with everything in it at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string path(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

struct Picture {
    int width;
    int height;
    Bytes rgb;  // top row first, R, G, B

    const uint8_t* at(int x, int y) const { return rgb.data() + (size_t(y) * width + x) * 3; }
};

// A photo-like picture.
Picture photo(int width, int height, uint32_t seed = 1);
// Four flat quarters: red top left, green top right, blue bottom left, white bottom right.
Picture quarters(int width, int height);
// Four flat quarters of the given colours, R, G, B each: top left, top right, bottom left,
// bottom right.
Picture four_colours(int width, int height, const std::array<Rgb, 4>& colours);
// The picture's luma as 1 byte a pixel.
Bytes grey_of(const Picture& picture);

// Writes the picture (as grey when options.grey); fails the test when it cannot.
void write_photo(const std::string& path, const Picture& picture,
                 const photo_making::JpegWriteOptions& options = {});

Bytes read_bytes(const std::string& path);
void write_bytes(const std::string& path, const Bytes& bytes);

// The offset of the first marker `code` (0xC0 for SOF0, 0xDA for SOS...) in a JPEG file, or
// npos. Segments are stepped over by their lengths, so bytes inside them are not mistaken.
size_t find_marker(const Bytes& jpeg, uint8_t code);

}  // namespace wimjexp_test
