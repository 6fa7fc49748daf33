// PNG files of 0x00RRGGBB images through libpng.
#include "headless/png_file.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace headless {

namespace {

// unique_ptr calls this only for a non-null pointer, so a failed fopen never reaches fclose.
struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<FILE, FileCloser>;

}  // namespace

// The pitch counts pixels, not bytes. Opening the path empties an existing file, so a failure
// after that leaves a partial one behind.
bool write_png(const std::string& path, const uint32_t* pixels, int width, int height, int pitch,
               bool alpha)
{
    if (width <= 0 || height <= 0) return false;
    File file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const int channels = alpha ? 4 : 3;
    // Made before setjmp, so a jump back from libpng skips no constructor and the return still
    // frees it.
    std::vector<png_byte> row(size_t(width) * channels);
    // A null png leaves info null too, so png_jmpbuf never sees one. Errors in the libpng calls
    // below come back here.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, width, height, 8, alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        const uint32_t* source = pixels + size_t(y) * pitch;
        for (int x = 0; x < width; ++x) {
            png_byte* out = &row[size_t(x) * channels];
            // The casts keep the low byte: 0x00123456 gives 0x12, 0x34, 0x56.
            out[0] = png_byte(source[x] >> 16);
            out[1] = png_byte(source[x] >> 8);
            out[2] = png_byte(source[x]);
            if (alpha) out[3] = png_byte(source[x] >> 24);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may fail to reach the file only now.
    return std::fflush(file.get()) == 0;
}

// The image changes only on success.
bool read_png(const std::string& path, Image& image)
{
    png_image reader{};
    reader.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&reader, path.c_str())) return false;
    // The bytes B, G, R, A read as 0xAARRGGBB on a little-endian machine.
    reader.format = PNG_FORMAT_BGRA;
    std::vector<uint32_t> pixels(size_t(reader.width) * reader.height);
    if (!png_image_finish_read(&reader, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&reader);
        return false;
    }
    // Alpha is dropped without blending: 0x80FF0000 becomes 0x00FF0000.
    for (uint32_t& pixel : pixels) pixel &= 0x00FFFFFF;
    image.width = int(reader.width);
    image.height = int(reader.height);
    image.pixels = std::move(pixels);
    return true;
}

}  // namespace headless
