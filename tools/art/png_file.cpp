/*
 * Converts the canvas to R, G, B, A bytes and hands them to libpng's simplified API, reporting
 * success if both the write and the close succeed.
 */
#include "png_file.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace art {

bool write_png(const std::string& path, const Canvas& canvas)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(canvas.width());
    image.height = static_cast<png_uint_32>(canvas.height());
    image.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> rgba;
    rgba.reserve(canvas.pixels().size() * 4);
    // Pixels are 0xAARRGGBB, so alpha moves to the end: 0xFF800000 becomes 80 00 00 FF.
    for (uint32_t pixel : canvas.pixels()) {
        rgba.push_back(static_cast<unsigned char>(pixel >> 16));
        rgba.push_back(static_cast<unsigned char>(pixel >> 8));
        rgba.push_back(static_cast<unsigned char>(pixel));
        rgba.push_back(static_cast<unsigned char>(pixel >> 24));
    }
    const bool written = png_image_write_to_stdio(&image, file, 0, rgba.data(), 0, nullptr) != 0;
    // fclose comes first in the test so that the file is closed even when the write failed.
    return std::fclose(file) == 0 && written;
}

}  // namespace art
