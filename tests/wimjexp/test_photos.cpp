// The corpus makers.
#include "test_photos.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "photo_pattern.h"

namespace wimjexp_test {

TempDir::TempDir()
{
    // mkdtemp writes the final name over the six X's, so it needs this writable string and not a
    // literal.
    std::string pattern = testing::TempDir() + "wimjexp-XXXXXX";
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "cannot make a temporary directory";
    m_path = pattern;
}

TempDir::~TempDir()
{
    // The error codes keep the filesystem calls from throwing out of a destructor. The owner's
    // rights come back first, because a directory that a test has made unreadable or read-only
    // could not be emptied.
    std::error_code ignored;
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(m_path, ignored);
}

Picture photo(int width, int height, uint32_t seed)
{
    return {width, height, photo_making::PhotoLikePixels(width, height, seed)};
}

Picture quarters(int width, int height)
{
    return four_colours(width, height, {Rgb{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}});
}

Picture four_colours(int width, int height, const std::array<Rgb, 4>& colours)
{
    Picture p{width, height, Bytes(size_t(width) * height * 3)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The lower half adds 2 and the right half adds 1, which gives the order top left, top
            // right, bottom left, bottom right. With an odd size the middle row or column goes to
            // the lower or right part: at width 5, columns 0 and 1 are left and 2 to 4 are right.
            const auto& c = colours[size_t((y >= height / 2) * 2 + (x >= width / 2))];
            uint8_t* px = p.rgb.data() + (size_t(y) * width + x) * 3;
            px[0] = uint8_t(c.r), px[1] = uint8_t(c.g), px[2] = uint8_t(c.b);
        }
    return p;
}

Bytes grey_of(const Picture& picture)
{
    Bytes grey(size_t(picture.width) * picture.height);
    for (size_t i = 0; i < grey.size(); ++i) {
        const uint8_t* p = picture.rgb.data() + 3 * i;
        // The weights add up to 256, so the shift divides by their sum and 128 rounds to nearest.
        // White gives 255 * 256 + 128 = 65408, which shifts down to 255, so the result fits a
        // byte.
        grey[i] = uint8_t((77 * p[0] + 150 * p[1] + 29 * p[2] + 128) >> 8);
    }
    return grey;
}

void write_photo(const std::string& path, const Picture& picture,
                 const photo_making::JpegWriteOptions& options)
{
    // The grey copy has to live until the writer returns, since pixels may point into it.
    // ASSERT_TRUE leaves just this function: the test is marked as failed, but the caller goes on.
    const Bytes grey = options.grey ? grey_of(picture) : Bytes{};
    const uint8_t* pixels = options.grey ? grey.data() : picture.rgb.data();
    ASSERT_TRUE(
        photo_making::WriteJpegFile(path.c_str(), pixels, picture.width, picture.height, options))
        << path;
}

Bytes read_bytes(const std::string& path)
{
    // A file that cannot be opened gives an empty vector, not a test failure.
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_bytes(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    ASSERT_TRUE(out.good()) << path;
}

size_t find_marker(const Bytes& jpeg, uint8_t code)
{
    size_t at = 2;  // past SOI
    // Four bytes are needed for a marker and its length, so the end marker in a file's last two
    // bytes is not found. The walk also stops where no 0xFF stands.
    while (at + 4 <= jpeg.size() && jpeg[at] == 0xFF) {
        if (jpeg[at + 1] == code) return at;
        // The big-endian length counts its own two bytes but not the marker's, hence the extra 2.
        // A segment at 2 with length 16 leads to the next one at 20.
        at += 2 + (size_t(jpeg[at + 2]) << 8 | jpeg[at + 3]);
    }
    return std::string::npos;
}

}  // namespace wimjexp_test
