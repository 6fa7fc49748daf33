// PNG files through libpng's simplified reader: the size checked before any pixel is decoded,
// then the pixels as 8-bit RGB with transparent parts composed over black by libpng itself (in
// linear light, as it composes). A PNG file's dates are its modification time: it carries no
// EXIF payload that the tool reads.
#include <png.h>

#include "decode_photo.h"

namespace vornelix_photos {
namespace {

// Frees libpng's reading state on every road out.
class PngImage {
public:
    PngImage() { m_image.version = PNG_IMAGE_VERSION; }
    ~PngImage() { png_image_free(&m_image); }
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;
    png_image& get() { return m_image; }

private:
    png_image m_image{};
};

}  // namespace

std::string read_png(const std::string& path, unsigned long long largest_pixels,
                     DecodedPhoto& photo)
{
    PngImage png;
    png_image& image = png.get();
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return std::string("not a readable PNG file (") + image.message + ")";
    if (std::string problem = size_problem(image.width, image.height, largest_pixels);
        !problem.empty())
        return problem;
    image.format = PNG_FORMAT_RGB;
    make_room(photo, int(image.width), int(image.height));
    const png_color black{0, 0, 0};
    if (!png_image_finish_read(&image, &black, photo.rgb.data(), 0, nullptr))
        return std::string("a damaged PNG file (") + image.message + ")";
    return {};
}

}  // namespace vornelix_photos
