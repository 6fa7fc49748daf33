// Writes the seeds of the photo conversion's fuzz targets: small files of one format, each in a
// layout its reader takes a road of its own for, made by the format's own library (BMP by hand).
// A format whose encoder this machine lacks still gets a seed: the file's bare start.
//
//     conversion_seeds png|heif|webp|tiff|gif|bmp FOLDER
#include <gif_lib.h>
#include <libheif/heif.h>
#include <png.h>
#include <tiffio.h>
#include <webp/encode.h>
#include <webp/mux.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "photo_pattern.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The drawing code leans on these two sizes. A width of 16 keeps the alpha ramp x * 16 within a
// byte (at most 240) and equals the TIFF tile's width, and a height of 12 fits inside one tile of
// 16 rows.
constexpr int WIDTH = 16;
constexpr int HEIGHT = 12;

// Builds a byte string with the low byte of every number first, the order that BMP files and "II"
// TIFF structures use. The calls return the object itself, so a record can be written as one
// chain.
struct Little {
    Bytes bytes;
    // Keeps only the low 8 bits. The wider calls rely on that: u16(0x0112) passes 0x0112 and then
    // 0x01, which appends 12 01.
    Little& u8(uint32_t v)
    {
        bytes.push_back(uint8_t(v));
        return *this;
    }
    Little& u16(uint32_t v) { return u8(v).u8(v >> 8); }
    Little& u32(uint32_t v) { return u16(v).u16(v >> 16); }
    // Appends the characters without the closing NUL; a field that needs one adds it with u8(0).
    Little& text(const char* t)
    {
        bytes.insert(bytes.end(), t, t + std::strlen(t));
        return *this;
    }
};

// A TIFF structure as EXIF data holds it: Orientation 6 and a DateTimeOriginal.
Bytes exif_tiff()
{
    Little t;
    // The offsets here are counted by hand from the "II", so adding an entry moves the ones after
    // it. The header takes 8 bytes, so the first directory starts at 8.
    t.text("II").u16(42).u32(8);
    // Two entries of 12 bytes after a 2-byte count end at 34, and the 4-byte link to a next
    // directory ends at 38, where the Exif directory that tag 0x8769 points to begins. The
    // orientation is a 16-bit value, and u32(6) puts it in the first two bytes of its 4-byte
    // field.
    t.u16(2).u16(0x0112).u16(3).u32(1).u32(6).u16(0x8769).u16(4).u32(1).u32(38).u32(0);
    // One entry from 38 ends at 52 and the link at 56, which is the offset given for the date. Its
    // 20 bytes are 19 characters and the NUL.
    t.u16(1).u16(0x9003).u16(2).u32(20).u32(56).u32(0);
    t.text("2021:02:03 04:05:06").u8(0);
    return t.bytes;
}

// The seeds read the result as rows without padding, three bytes a pixel in the order red, green,
// blue.
Bytes pixels(int width, int height, uint32_t seed)
{
    return photo_making::PhotoLikePixels(width, height, seed);
}

bool save(const std::string& path, const Bytes& bytes)
{
    // A file that cannot be opened leaves the stream failed, so the write does nothing and the
    // result is false.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

// ---- BMP

Bytes bmp(int bits, uint32_t header, uint32_t compression, bool top_down)
{
    const Bytes rgb = pixels(WIDTH, HEIGHT, uint32_t(bits));
    // Only depths up to 8 bits have a colour table: 2, 16 or 256 entries.
    const int entries = bits <= 8 ? 1 << bits : 0;
    const bool fields = compression == 3;
    // With the 40-byte header the three colour masks follow the header and push the table back by
    // 12 bytes, so the 16-bit seed has 14 + 40 + 12 = 66. A longer header has room for the masks
    // inside it.
    const uint32_t table_at = 14 + header + (fields && header == 40 ? 12 : 0);
    const uint32_t pixels_at = table_at + uint32_t(entries) * 4;
    // BMP rows are padded to a multiple of 4 bytes. At 1 bit, 16 pixels need 2 bytes and take (16
    // + 31) / 32 * 4 = 4; at 24 bits they take 48.
    const size_t stride = (size_t(WIDTH) * size_t(bits) + 31) / 32 * 4;
    Little b;
    b.text("BM").u32(pixels_at + uint32_t(stride) * HEIGHT).u32(0).u32(pixels_at).u32(header);
    // A negative height is how BMP marks rows stored from the top down.
    b.u32(WIDTH).u32(top_down ? uint32_t(-HEIGHT) : HEIGHT).u16(1).u16(uint32_t(bits));
    b.u32(compression).u32(0).u32(2835).u32(2835).u32(uint32_t(entries)).u32(0);
    // Masks for red, green and blue in 5, 6 and 5 bits; the 16-bit branch below packs its pixels
    // to match.
    if (fields) b.u32(0xF800).u32(0x07E0).u32(0x001F);
    if (header > 40 && fields) b.u32(0);
    // Fills the rest of a longer header with zeros. The fields so far end at 54, while the
    // 124-byte header ends at 138; with a plain 40-byte header nothing is added.
    b.bytes.resize(table_at, 0);
    // Entries are stored as blue, green, red and a zero byte. Blue climbs from 0 to 255 over the
    // table, in steps of 17 when there are 16 entries.
    for (int i = 0; i < entries; ++i)
        b.u8(uint32_t(i * 255 / (entries - 1))).u8(0x40).u8(0x80).u8(0);
    for (int row = 0; row < HEIGHT; ++row) {
        // Here row counts in file order and y in picture order: bottom-up, the first row stored is
        // picture row 11.
        const int y = top_down ? row : HEIGHT - 1 - row;
        Bytes line(stride, 0);
        for (int x = 0; x < WIDTH; ++x) {
            const uint8_t* p = &rgb[size_t(y * WIDTH + x) * 3];
            if (bits <= 8) {
                // The top bits of red serve as the index, which therefore stays inside the table.
                const int index = p[0] >> (8 - bits);
                // The leftmost pixel goes into the high bits of its byte. At 4 bits, x = 3 falls
                // in byte 12 / 8 = 1 with a shift of 8 - 4 - 4 = 0, the low half. The |= keeps the
                // pixels already packed there.
                line[size_t(x * bits / 8)] |= uint8_t(index << (8 - bits - x * bits % 8));
            } else if (bits == 16) {
                const uint32_t v = uint32_t(p[0] >> 3) << 11 | uint32_t(p[1] >> 2) << 5 | p[2] >> 3;
                line[size_t(2 * x)] = uint8_t(v);
                line[size_t(2 * x + 1)] = uint8_t(v >> 8);
            } else {
                const size_t at = size_t(x) * size_t(bits / 8);
                line[at] = p[2];
                line[at + 1] = p[1];
                line[at + 2] = p[0];
                if (bits == 32) line[at + 3] = uint8_t(x * 16);
            }
        }
        b.bytes.insert(b.bytes.end(), line.begin(), line.end());
    }
    return b.bytes;
}

bool bmp_seeds(const std::string& folder)
{
    // The chain stops at the first file that cannot be written, and the later ones are then not
    // attempted.
    return save(folder + "/1bit.bmp", bmp(1, 40, 0, false)) &&
           save(folder + "/4bit.bmp", bmp(4, 40, 0, false)) &&
           save(folder + "/8bit-top-down.bmp", bmp(8, 40, 0, true)) &&
           save(folder + "/16bit-fields.bmp", bmp(16, 40, 3, false)) &&
           save(folder + "/24bit-v5.bmp", bmp(24, 124, 0, false)) &&
           save(folder + "/32bit-alpha.bmp", bmp(32, 40, 0, false)) &&
           save(folder + "/rle8.bmp", bmp(8, 40, 1, false));
}

// ---- GIF

bool gif(const std::string& path, bool interlaced, int frames)
{
    int error = 0;
    // The false lets giflib overwrite a file that already exists.
    GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
    if (!gif) return false;
    ColorMapObject* colours = GifMakeMapObject(16, nullptr);
    for (int i = 0; i < 16; ++i)
        colours->Colors[i] = {GifByteType(i * 17), GifByteType(255 - i * 17), GifByteType(i * 8)};
    const Bytes rgb = pixels(WIDTH, HEIGHT, 7);
    // Must come before the screen descriptor, since the signature is written with it; the graphics
    // control extensions below belong to GIF89.
    EGifSetGifVersion(gif, true);
    bool ok = EGifPutScreenDesc(gif, WIDTH, HEIGHT, 4, 0, colours) == GIF_OK;
    for (int frame = 0; ok && frame < frames; ++frame) {
        GraphicsControlBlock control{};
        control.DelayTime = 10;
        control.TransparentColor = 3;
        GifByteType extension[4];
        const size_t length = EGifGCBToExtension(&control, extension);
        // Later frames start 2 columns further right and are narrower by as much, so they stay
        // within the screen: three frames are 16, 14 and 12 wide.
        const int left = frame * 2;
        const int width = WIDTH - left;
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(length), extension) == GIF_OK &&
             EGifPutImageDesc(gif, left, 0, width, HEIGHT, interlaced, nullptr) == GIF_OK;
        // Rows in the order the file stores them: an interlaced image's four passes.
        const int passes[4][2] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};
        // For 12 rows the passes give 0 8, then 4, then 2 6 10, then the odd rows, 12 in total. A
        // plain image makes one pass with a step of 1.
        for (int pass = 0; ok && pass < (interlaced ? 4 : 1); ++pass) {
            const int first = interlaced ? passes[pass][0] : 0;
            const int step = interlaced ? passes[pass][1] : 1;
            for (int y = first; ok && y < HEIGHT; y += step) {
                std::vector<GifPixelType> line(static_cast<size_t>(width));
                for (int x = 0; x < width; ++x)
                    line[size_t(x)] = rgb[size_t(y * WIDTH + x) * 3] >> 4;
                ok = EGifPutLine(gif, line.data(), width) == GIF_OK;
            }
        }
    }
    // The screen descriptor took its own copy of the map, so this one is freed here.
    GifFreeMapObject(colours);
    // The close stands first in the condition so that it also runs after a failed write.
    return EGifCloseFile(gif, &error) == GIF_OK && ok;
}

bool gif_seeds(const std::string& folder)
{
    return gif(folder + "/plain.gif", false, 1) && gif(folder + "/interlaced.gif", true, 1) &&
           gif(folder + "/animated.gif", false, 3);
}

// ---- TIFF

bool tiff(const std::string& path, int samples, uint16_t compression, uint16_t orientation,
          bool tiled)
{
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    if (!tiff) return false;
    const Bytes rgb = pixels(WIDTH, HEIGHT, 3);
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, WIDTH);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, HEIGHT);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samples);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC,
                 samples >= 3 ? PHOTOMETRIC_RGB : PHOTOMETRIC_MINISBLACK);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, compression);
    // The tag only says how the picture is to be turned for viewing; the samples are stored in the
    // same order whatever it holds.
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, orientation);
    TIFFSetField(tiff, TIFFTAG_DATETIME, "2022:03:04 05:06:07");
    // Without this tag the fourth sample would have no stated meaning; it marks it as alpha not
    // multiplied into the colours.
    if (samples == 4) {
        const uint16_t extra = EXTRASAMPLE_UNASSALPHA;
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &extra);
    }
    Bytes samples_of(size_t(WIDTH) * HEIGHT * size_t(samples));
    // One sample a pixel takes red as the grey. A fourth sample is the pixel's number, 0 to 191.
    for (size_t i = 0; i < size_t(WIDTH) * HEIGHT; ++i)
        for (int s = 0; s < samples; ++s)
            samples_of[i * size_t(samples) + size_t(s)] =
                s < 3 ? rgb[i * 3 + size_t(s)] : uint8_t(i);
    const size_t row = size_t(WIDTH) * size_t(samples);
    bool ok = true;
    if (tiled) {
        TIFFSetField(tiff, TIFFTAG_TILEWIDTH, 16);
        TIFFSetField(tiff, TIFFTAG_TILELENGTH, 16);
        // The picture fills the first 12 of the tile's 16 rows, and the last 4 stay zero. Copying
        // by the picture's row length is right only while WIDTH equals the tile's width.
        Bytes tile(16 * 16 * size_t(samples), 0);
        for (int y = 0; y < HEIGHT; ++y)
            std::memcpy(&tile[size_t(y) * row], &samples_of[size_t(y) * row], row);
        ok = TIFFWriteTile(tiff, tile.data(), 0, 0, 0, 0) >= 0;
    } else {
        // Four rows to a strip make three strips out of the 12 rows.
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 4);
        for (int y = 0; ok && y < HEIGHT; ++y)
            ok = TIFFWriteScanline(tiff, &samples_of[size_t(y) * row], uint32_t(y), 0) >= 0;
    }
    TIFFClose(tiff);
    return ok;
}

bool tiff_seeds(const std::string& folder)
{
    return tiff(folder + "/rgb-lzw-turned.tif", 3, COMPRESSION_LZW, ORIENTATION_RIGHTTOP, false) &&
           tiff(folder + "/grey.tif", 1, COMPRESSION_NONE, ORIENTATION_TOPLEFT, false) &&
           tiff(folder + "/rgba-deflate.tif", 4, COMPRESSION_ADOBE_DEFLATE, ORIENTATION_BOTLEFT,
                false) &&
           tiff(folder + "/tiled.tif", 3, COMPRESSION_PACKBITS, ORIENTATION_TOPLEFT, true);
}

// ---- WebP

Bytes webp_still(bool lossless, uint32_t seed)
{
    const Bytes rgb = pixels(WIDTH, HEIGHT, seed);
    Bytes rgba;
    // Alpha is the byte offset cut to 8 bits, so it rises by 3 a pixel and wraps: pixel 85 has 255
    // and pixel 86 has 2.
    for (size_t i = 0; i < rgb.size(); i += 3)
        rgba.insert(rgba.end(), {rgb[i], rgb[i + 1], rgb[i + 2], uint8_t(i)});
    // Stays null with a size of 0 when encoding fails, which makes the result empty. The lossy
    // road is given no alpha at all.
    uint8_t* out = nullptr;
    const size_t size = lossless
                            ? WebPEncodeLosslessRGBA(rgba.data(), WIDTH, HEIGHT, WIDTH * 4, &out)
                            : WebPEncodeRGB(rgb.data(), WIDTH, HEIGHT, WIDTH * 3, 80, &out);
    Bytes bytes(out, out + size);
    WebPFree(out);
    return bytes;
}

// The mux's file: the still image with the EXIF chunk, or frames of an animation.
Bytes webp_muxed(bool animated)
{
    WebPMux* mux = WebPMuxNew();
    const Bytes first = webp_still(false, 1);
    const Bytes second = webp_still(true, 2);
    const Bytes exif = exif_tiff();
    const WebPData exif_data{exif.data(), exif.size()};
    if (animated) {
        for (const Bytes* frame : {&first, &second}) {
            WebPMuxFrameInfo info{};
            info.bitstream = {frame->data(), frame->size()};
            info.duration = 100;
            info.id = WEBP_CHUNK_ANMF;
            info.dispose_method = WEBP_MUX_DISPOSE_BACKGROUND;
            info.blend_method = WEBP_MUX_BLEND;
            // The last argument has the mux copy the frame's data, so it does not depend on the
            // buffers here.
            WebPMuxPushFrame(mux, &info, 1);
        }
        // A loop count of 0 repeats the animation without end.
        const WebPMuxAnimParams params{0, 0};
        WebPMuxSetAnimationParams(mux, &params);
    } else {
        const WebPData image{first.data(), first.size()};
        WebPMuxSetImage(mux, &image, 1);
    }
    // Both layouts get this chunk, the animation too. Its payload starts at the "II", with no
    // "Exif\0\0" in front.
    WebPMuxSetChunk(mux, "EXIF", &exif_data, 1);
    WebPData assembled{};
    Bytes bytes;
    // The assembled file is the caller's to clear, so its bytes are copied out first. If assembly
    // fails, the result stays empty.
    if (WebPMuxAssemble(mux, &assembled) == WEBP_MUX_OK)
        bytes.assign(assembled.bytes, assembled.bytes + assembled.size);
    WebPDataClear(&assembled);
    WebPMuxDelete(mux);
    return bytes;
}

bool webp_seeds(const std::string& folder)
{
    return save(folder + "/lossy.webp", webp_still(false, 1)) &&
           save(folder + "/lossless-alpha.webp", webp_still(true, 2)) &&
           save(folder + "/exif.webp", webp_muxed(false)) &&
           save(folder + "/animated.webp", webp_muxed(true));
}

// ---- HEIF

bool heif(const std::string& path, heif_compression_format compression, bool alpha,
          heif_orientation orientation)
{
    heif_context* context = heif_context_alloc();
    heif_image* image = nullptr;
    heif_image_create(WIDTH, HEIGHT, heif_colorspace_RGB,
                      alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, &image);
    heif_image_add_plane(image, heif_channel_interleaved, WIDTH, HEIGHT, 8);
    int stride = 0;
    uint8_t* plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    const Bytes rgb = pixels(WIDTH, HEIGHT, 5);
    const int channels = alpha ? 4 : 3;
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x) {
            // The library chooses the stride, which may be longer than the pixels of a row, so
            // rows are found by it and not by the width.
            uint8_t* p = plane + y * stride + channels * x;
            std::memcpy(p, &rgb[size_t(y * WIDTH + x) * 3], 3);
            if (alpha) p[3] = uint8_t(x * 16);
        }
    heif_encoder* encoder = nullptr;
    heif_context_get_encoder_for_format(context, compression, &encoder);
    heif_encoding_options* options = heif_encoding_options_alloc();
    // Goes in before encoding, so that the orientation is recorded with the image; the pixels
    // drawn above are the same for either seed.
    options->image_orientation = orientation;
    heif_image_handle* handle = nullptr;
    bool ok =
        heif_context_encode_image(context, image, encoder, options, &handle).code == heif_error_Ok;
    const Bytes exif = exif_tiff();
    // The EXIF data is attached to the handle that encoding gave, and so is skipped if that
    // failed. Writing comes last because the file holds what the context has by then.
    ok =
        ok && heif_context_add_exif_metadata(context, handle, exif.data(), int(exif.size())).code ==
                  heif_error_Ok;
    ok = ok && heif_context_write_to_file(context, path.c_str()).code == heif_error_Ok;
    heif_image_handle_release(handle);
    heif_encoding_options_free(options);
    heif_encoder_release(encoder);
    heif_image_release(image);
    heif_context_free(context);
    return ok;
}

// ---- PNG

// A PNG file of the format given (PNG_FORMAT_RGB, PNG_FORMAT_GA...), through libpng's writer.
bool png(const std::string& path, png_uint_32 format)
{
    // The zeroed structure matters: libpng wants the version set and its opaque pointer null
    // before the call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = WIDTH;
    image.height = HEIGHT;
    image.format = format;
    const Bytes rgb = pixels(WIDTH, HEIGHT, format);
    Bytes samples;
    for (size_t i = 0; i < rgb.size(); i += 3) {
        // Grey from green; alpha rising along each row.
        if (format & PNG_FORMAT_FLAG_COLOR)
            samples.insert(samples.end(), {rgb[i], rgb[i + 1], rgb[i + 2]});
        else
            samples.push_back(rgb[i + 1]);
        // i / 3 is the pixel's number, so pixel 17, the second of row 1, gets 17 % 16 * 16 = 16.
        if (format & PNG_FORMAT_FLAG_ALPHA) samples.push_back(uint8_t(i / 3 % WIDTH * 16));
    }
    // A row stride of 0 tells libpng that the rows are packed without gaps, as samples holds them.
    return png_image_write_to_file(&image, path.c_str(), 0, samples.data(), 0, nullptr) != 0;
}

bool png_seeds(const std::string& folder)
{
    return png(folder + "/rgb.png", PNG_FORMAT_RGB) && png(folder + "/rgba.png", PNG_FORMAT_RGBA) &&
           png(folder + "/grey.png", PNG_FORMAT_GRAY) &&
           png(folder + "/grey-alpha.png", PNG_FORMAT_GA);
}

bool heif_seeds(const std::string& folder)
{
    // The start of a HEIC file, its "ftyp" box alone.
    const Bytes bare = {0, 0, 0, 0x18, 'f', 't', 'y', 'p', 'h', 'e', 'i', 'c',
                        0, 0, 0, 0,    'm', 'i', 'f', '1', 'h', 'e', 'i', 'c'};
    // Written whichever encoders exist. The box's length, 0x18, is its whole 24 bytes, the length
    // field included.
    bool ok = save(folder + "/bare.heic", bare);
    // A missing encoder is no failure: its seed is left out and the result stays as it was.
    if (heif_have_encoder_for_format(heif_compression_HEVC))
        ok = ok && heif(folder + "/turned.heic", heif_compression_HEVC, false,
                        heif_orientation_rotate_90_cw);
    if (heif_have_encoder_for_format(heif_compression_AV1))
        ok = ok && heif(folder + "/mirrored-alpha.avif", heif_compression_AV1, true,
                        heif_orientation_flip_horizontally);
    return ok;
}

}  // namespace

// x265, libheif's HEVC encoder, keeps a block for the life of the process; the sanitizers' leak
// check is told so, in the builds that have it.
// The leak checker asks for this by name when it starts.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions()
{
    // Matches leaks whose allocation stack passes through a module of this name, so other leaks
    // are still reported.
    return "leak:libx265.so\n";
}

int main(int argc, char** argv)
{
    // Exit code 2 means a wrong call, here or for an unknown format; 1 means that a seed could not
    // be made.
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s png|heif|webp|tiff|gif|bmp FOLDER\n", argv[0]);
        return 2;
    }
    const std::string format = argv[1];
    // The folder must already exist, as nothing here creates it.
    const std::string folder = argv[2];
    bool ok = false;
    if (format == "png")
        ok = png_seeds(folder);
    else if (format == "heif")
        ok = heif_seeds(folder);
    else if (format == "webp")
        ok = webp_seeds(folder);
    else if (format == "tiff")
        ok = tiff_seeds(folder);
    else if (format == "gif")
        ok = gif_seeds(folder);
    else if (format == "bmp")
        ok = bmp_seeds(folder);
    else {
        std::fprintf(stderr, "%s: no format %s\n", argv[0], argv[1]);
        return 2;
    }
    if (!ok)
        std::fprintf(stderr, "%s: cannot write the %s seeds into %s\n", argv[0], argv[1], argv[2]);
    return ok ? 0 : 1;
}
