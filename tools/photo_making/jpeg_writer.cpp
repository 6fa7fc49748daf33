// The JPEG writer of the project's tools: libjpeg's compressor behind one call.
#include "jpeg_writer.h"

#include <csetjmp>
#include <cstdio>
#include <vector>

#include "jpeglib.h"

namespace photo_making {
namespace {

struct SilentError {
    jpeg_error_mgr base;
    jmp_buf escape;
};

void leave_on_error(j_common_ptr info)
{
    longjmp(reinterpret_cast<SilentError*>(info->err)->escape, 1);
}

void say_nothing(j_common_ptr, int) {}

// An APP1 segment holding a little-endian TIFF directory with the one Orientation tag.
std::vector<JOCTET> exif_orientation_segment(int orientation)
{
    return {'E',
            'x',
            'i',
            'f',
            0,
            0,  // EXIF header
            'I',
            'I',
            42,
            0,
            8,
            0,
            0,
            0,  // TIFF header, directory at 8
            1,
            0,  // one entry
            0x12,
            0x01,
            3,
            0,
            1,
            0,
            0,
            0,  // tag 0x0112, SHORT, count 1
            JOCTET(orientation),
            0,
            0,
            0,  // the value
            0,
            0,
            0,
            0};  // no further directory
}

// Inverted CMYK of one RGB pixel, the form in which photo editors store CMYK: each stored byte
// is 255 minus the ink, and R = C' * K' / 255 gives the colour back.
void rgb_to_inverted_cmyk(const uint8_t* rgb, uint8_t* cmyk)
{
    int k_inv = rgb[0] > rgb[1] ? rgb[0] : rgb[1];
    k_inv = k_inv > rgb[2] ? k_inv : rgb[2];
    for (int c = 0; c < 3; ++c)
        cmyk[c] = k_inv == 0 ? 255 : uint8_t((rgb[c] * 255 + k_inv / 2) / k_inv);
    cmyk[3] = uint8_t(k_inv);
}

// Runs the compressor; kept free of objects with destructors because errors leave by longjmp.
bool compress(FILE* file, const uint8_t* pixels, int width, int height,
              const JpegWriteOptions& options, const std::vector<JOCTET>& exif, uint8_t* row_buffer)
{
    jpeg_compress_struct info;
    SilentError error;
    info.err = jpeg_std_error(&error.base);
    error.base.error_exit = leave_on_error;
    error.base.emit_message = say_nothing;
    if (setjmp(error.escape)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    bool cmyk = !options.grey && options.store != JpegStore::Colour;
    info.input_components = options.grey ? 1 : cmyk ? 4 : 3;
    info.in_color_space = options.grey ? JCS_GRAYSCALE : cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&info);
    if (cmyk) jpeg_set_colorspace(&info, options.store == JpegStore::Ycck ? JCS_YCCK : JCS_CMYK);
    jpeg_set_quality(&info, options.quality, TRUE);
    if (options.progressive) jpeg_simple_progression(&info);
    info.restart_in_rows = options.restart_rows;
    jpeg_start_compress(&info, TRUE);
    if (!exif.empty()) jpeg_write_marker(&info, JPEG_APP0 + 1, exif.data(), unsigned(exif.size()));
    size_t in_stride = size_t(width) * (options.grey ? 1 : 3);
    while (info.next_scanline < info.image_height) {
        const uint8_t* in = pixels + in_stride * info.next_scanline;
        JSAMPROW row = const_cast<JSAMPROW>(in);
        if (cmyk) {
            for (int x = 0; x < width; ++x) rgb_to_inverted_cmyk(in + 3 * x, row_buffer + 4 * x);
            row = row_buffer;
        }
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

}  // namespace

bool WriteJpegFile(const char* path, const uint8_t* pixels, int width, int height,
                   const JpegWriteOptions& options)
{
    if (!path || !pixels || width <= 0 || height <= 0 || width > JPEG_MAX_DIMENSION ||
        height > JPEG_MAX_DIMENSION || options.quality < 1 || options.quality > 100 ||
        options.exif_orientation < 0 || options.exif_orientation > 8 || options.restart_rows < 0)
        return false;
    std::vector<JOCTET> exif;
    if (options.exif_orientation != 0) exif = exif_orientation_segment(options.exif_orientation);
    std::vector<uint8_t> row_buffer(size_t(width) * 4);
    FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    bool written = compress(file, pixels, width, height, options, exif, row_buffer.data());
    if (std::fclose(file) != 0) written = false;
    if (!written) std::remove(path);
    return written;
}

}  // namespace photo_making
