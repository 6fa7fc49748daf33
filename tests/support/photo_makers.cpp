// The makers: a PNG file of the picture first, which each command-line tool takes as its input.
#include "test_support/photo_makers.h"

#include <libheif/heif.h>
#include <png.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace test_support {
namespace {

// avifenc's rotation (quarter turns anticlockwise) and mirroring that show a picture stored as
// EXIF orientation n says upright: its files apply the rotation first.
const char* const AVIF_TURNS[9] = {
    "",         "",
    "--imir 1", "--irot 2",
    "--imir 0", "--irot 1 --imir 0",
    "--irot 3", "--irot 3 --imir 0",
    "--irot 1",
};

bool installed(const std::string& program)
{
    // "command -v" is the shell's own lookup, so nothing of the program is run.
    return run_quietly("command -v " + program);
}

// Pillow saves the PNG file in the format and with the options given ("format='GIF'"), its
// transparency left out when it must be opaque (as a JPEG file is).
std::string pillow_save(const std::string& png, const std::string& to, const std::string& options,
                        bool opaque = false)
{
    // Like the other writers here, it answers an empty string for success and otherwise a sentence
    // telling what is missing or failed.
    if (!have_pillow()) return "Python's imaging library (python3-pil) is not installed";
    // The script stands in double quotes on the command line, so that single quotes in the options
    // reach Python. The options must hold no double quote. The paths go in as arguments, not as
    // script text.
    const std::string script =
        "import sys; from PIL import Image; "
        "Image.open(sys.argv[1])" +
        std::string(opaque ? ".convert('RGB')" : "") + ".save(sys.argv[2], " + options + ")";
    return run_quietly(PYTHON + " -c \"" + script + "\" " + quoted(png) + " " + quoted(to))
               ? std::string()
               : "Pillow could not write " + to;
}

std::string tool_write(const std::string& program, const std::string& package,
                       const std::string& command, const std::string& to)
{
    // Asked first, so that a missing tool is told apart from one that ran and failed.
    if (!installed(program)) return program + " (" + package + ") is not installed";
    return run_quietly(command) ? std::string() : program + " could not write " + to;
}

}  // namespace

Picture plain_picture(int width, int height, uint32_t colour)
{
    Picture picture{width, height, {}};
    // The colour is 0xRRGGBB and each pixel opaque: 0xFF8000 appends 255, 128, 0, 255.
    for (int i = 0; i < width * height; ++i)
        picture.rgba.insert(picture.rgba.end(),
                            {uint8_t(colour >> 16), uint8_t(colour >> 8), uint8_t(colour), 255});
    return picture;
}

void write_png(const std::string& path, const Picture& picture)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(picture.width);
    image.height = png_uint_32(picture.height);
    image.format = PNG_FORMAT_RGBA;
    // The row stride of 0 means rows without padding, so rgba must hold width * height * 4 bytes.
    if (!png_image_write_to_file(&image, path.c_str(), 0, picture.rgba.data(), 0, nullptr))
        throw std::runtime_error("cannot write " + path);
}

bool run_quietly(const std::string& command)
{
    // The redirection binds to the last command of a list or pipeline, so pass a single command. A
    // result of 0 means that the shell ran and the command exited with 0.
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

std::string quoted(const std::string& text)
{
    // Keeps spaces and shell characters literal. The text must hold no single quote, which would
    // end the quoting.
    return "'" + text + "'";
}

bool have_pillow()
{
    return run_quietly(PYTHON + " -c 'import PIL'");
}

std::string libheif_write(const Picture& picture, bool av1, int orientation, const std::string& to)
{
    const heif_compression_format compression = av1 ? heif_compression_AV1 : heif_compression_HEVC;
    // Encoders are optional in libheif, so a build without one is answered before anything is
    // allocated.
    if (!heif_have_encoder_for_format(compression))
        return std::string("libheif here has no ") + (av1 ? "AV1" : "HEVC") + " encoder";
    heif_context* context = heif_context_alloc();
    heif_image* image = nullptr;
    heif_image_create(picture.width, picture.height, heif_colorspace_RGB,
                      heif_chroma_interleaved_RGB, &image);
    heif_image_add_plane(image, heif_channel_interleaved, picture.width, picture.height, 8);
    int stride = 0;
    // libheif may pad its rows, so the target steps by stride and the source by width. At width
    // 10, pixel (2, 1) is number 12 and starts at byte 48 of rgba; three of its four bytes are
    // copied and alpha is dropped.
    uint8_t* plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            std::memcpy(plane + y * stride + 3 * x,
                        &picture.rgba[size_t(y * picture.width + x) * 4], 3);
    heif_encoder* encoder = nullptr;
    heif_context_get_encoder_for_format(context, compression, &encoder);
    heif_encoder_set_lossy_quality(encoder, 90);
    heif_encoding_options* options = heif_encoding_options_alloc();
    // libheif numbers its orientations as EXIF does, 1 to 8, so a cast is enough. It stores the
    // turn as properties of the image, which is why make_photo() writes no orientation tag for
    // this maker.
    options->image_orientation = heif_orientation(orientation);
    // Both results are kept until everything is released, so a failure takes the same way out as a
    // success.
    const heif_error encoded = heif_context_encode_image(context, image, encoder, options, nullptr);
    const heif_error written = heif_context_write_to_file(context, to.c_str());
    heif_encoding_options_free(options);
    heif_encoder_release(encoder);
    heif_image_release(image);
    heif_context_free(context);
    return encoded.code == heif_error_Ok && written.code == heif_error_Ok
               ? std::string()
               : std::string("libheif could not write ") + to + ": " + encoded.message;
}

std::string make_photo(Maker maker, const Picture& picture, int orientation, DateSource date,
                       const std::string& to, const std::string& when)
{
    std::filesystem::create_directories(std::filesystem::path(to).parent_path());
    // The ending is appended, not replaced: "a.heic" gives "a.heic.png". The name thus differs
    // from the target even when that is a PNG file itself.
    const std::string png = to + ".png";
    write_png(png, picture);
    std::string problem;
    // Set for the makers whose orientation goes into an EXIF tag afterwards. Libheif and AvifEnc
    // turn the picture through the container instead, and the GIF, BMP and PNG makers leave the
    // orientation unused.
    bool exif_orientation = false;
    switch (maker) {
        case Maker::HeifEnc:
            problem = tool_write("heif-enc", "libheif-examples",
                                 "heif-enc -q 90 -o " + quoted(to) + " " + quoted(png), to);
            exif_orientation = true;
            break;
        case Maker::Libheif:
            problem = libheif_write(picture, false, orientation, to);
            break;
        case Maker::AvifEnc:
            // The orientation indexes the table directly and must be 1 to 8; 6 gives "--irot 3",
            // three quarter turns anticlockwise.
            problem = tool_write("avifenc", "libavif-bin",
                                 "avifenc -s 10 --min 0 --max 20 " +
                                     std::string(AVIF_TURNS[orientation]) + " " + quoted(png) +
                                     " " + quoted(to),
                                 to);
            break;
        case Maker::Cwebp:
            problem = tool_write("cwebp", "webp",
                                 "cwebp -quiet -q 90 " + quoted(png) + " -o " + quoted(to), to);
            exif_orientation = true;
            break;
        case Maker::PilTiff:
            problem = pillow_save(png, to, "format='TIFF', compression='tiff_lzw'");
            exif_orientation = true;
            break;
        case Maker::PilGif:
            problem = pillow_save(png, to, "format='GIF'");
            break;
        case Maker::PilBmp:
            problem = pillow_save(png, to, "format='BMP'");
            break;
        case Maker::PilJpeg:
            // JPEG has no alpha channel, and Pillow refuses to save an RGBA picture as one.
            problem = pillow_save(png, to, "format='JPEG', quality=95", true);
            exif_orientation = true;
            break;
        case Maker::Libpng:
            // A failure here throws, as for the PNG file above, and does not come back as a
            // problem text.
            write_png(to, picture);
            break;
    }
    // Comes before the check of the problem, so that a tool's failure leaves no PNG file beside
    // the target.
    std::filesystem::remove(png);
    if (!problem.empty()) return problem;
    std::string tags;
    // With -n exiftool takes the number itself instead of a description such as "Rotate 90 CW".
    // Orientation 1 is upright, the same as no tag, and is not written.
    if (exif_orientation && orientation != 1)
        tags += " -n -Orientation=" + std::to_string(orientation);
    if (date == DateSource::Original) tags += " -DateTimeOriginal=" + quoted(when);
    // ModifyDate is exiftool's name for the EXIF tag DateTime.
    if (date == DateSource::DateTime) tags += " -ModifyDate=" + quoted(when);
    // A photo without tags is finished here, so it needs no exiftool.
    if (tags.empty()) return {};
    if (!installed("exiftool")) return "exiftool (libimage-exiftool-perl) is not installed";
    // Without -overwrite_original exiftool would leave a second file, its name ending in
    // "_original", beside the photo.
    return run_quietly("exiftool -q -q -overwrite_original" + tags + " " + quoted(to))
               ? std::string()
               : "exiftool could not write into " + to;
}

}  // namespace test_support
