// The conversion, on libpng's simplified reader and the project's JPEG writer.
#include "writing/png_to_jpeg.h"

#include <png.h>

#include <new>
#include <vector>

#include "jpeg_writer.h"

namespace vornelix_photos {
namespace {

// The JPEG format's own limit on each side.
constexpr png_uint_32 LARGEST_SIDE = 65500;

// Frees libpng's reading state on every road out.
class PngImage {
public:
    // libpng refuses an image whose version is not set; the other fields must start as zero, which
    // m_image{} sees to.
    PngImage() { m_image.version = PNG_IMAGE_VERSION; }
    ~PngImage() { png_image_free(&m_image); }
    // A copy would hold the same libpng state and free it a second time.
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;
    png_image& get() { return m_image; }

private:
    png_image m_image{};
};

}  // namespace

std::string png_to_jpeg(const std::string& png_path, const std::string& jpeg_path)
{
    PngImage png;
    png_image& image = png.get();
    if (!png_image_begin_read_from_file(&image, png_path.c_str()))
        return std::string("not a readable PNG file (") + image.message + ")";
    // Both limits are needed: 12000 x 9000 keeps within each side's limit but has 108 million
    // pixels and is refused, while 10000 x 10000 just passes.
    if (image.width == 0 || image.height == 0 || image.width > LARGEST_SIDE ||
        image.height > LARGEST_SIDE ||
        static_cast<unsigned long long>(image.width) * image.height > LARGEST_PNG_PIXELS)
        return "too large to convert";
    // Must come before PNG_IMAGE_SIZE, which reckons from the format: three bytes a pixel, so
    // 10000 x 10000 takes 300,000,000 bytes.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> pixels;
    try {
        pixels.resize(PNG_IMAGE_SIZE(image));
    } catch (const std::bad_alloc&) {
        return "too large for the memory free to convert it";
    }
    const png_color black{0, 0, 0};
    // RGB has no alpha channel, so libpng blends transparent pixels onto black; the stride of 0
    // means rows packed without gaps.
    if (!png_image_finish_read(&image, &black, pixels.data(), 0, nullptr))
        return std::string("a damaged PNG file (") + image.message + ")";
    photo_making::JpegWriteOptions options;
    options.quality = CONVERTED_QUALITY;
    if (!photo_making::WriteJpegFile(jpeg_path.c_str(), pixels.data(), int(image.width),
                                     int(image.height), options))
        return "cannot write " + jpeg_path;
    return {};
}

}  // namespace vornelix_photos
