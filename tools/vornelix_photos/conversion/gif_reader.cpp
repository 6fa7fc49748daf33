// GIF files through giflib: the first image of the file (an animation's first frame) on the
// file's logical screen, its transparent colour and the rest of the screen black.
#include <fcntl.h>
#include <gif_lib.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <span>

#include "decode_photo.h"

namespace vornelix_photos {
namespace {

// Decodes the first image of a GIF file into RGB pixels. read_gif walks the file's records in
// order: read_extension picks up the transparent colour on the way, and the first image descriptor
// ends the walk in read_image, which draws onto a black screen. All of them advance the same
// giflib handle, which only moves forward, so each record must be read to its end before the next
// is asked for. Failures after opening are worded by damage from the handle's Error field.
struct GifCloser {
    void operator()(GifFileType* gif) const
    {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};
using Gif = std::unique_ptr<GifFileType, GifCloser>;

std::string damage(int error)
{
    if (error == D_GIF_ERR_READ_FAILED) return "a GIF file that ends early";
    // giflib gives null for a code it does not know, and a std::string must not be built from
    // null.
    const char* text = GifErrorString(error);
    return std::string("a damaged GIF file (") + (text ? text : "unknown error") + ")";
}

// Skips an extension's data, keeping the transparent colour of a graphic control block.
bool read_extension(GifFileType* gif, int& transparent)
{
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return false;
    if (code == GRAPHICS_EXT_FUNC_CODE && block) {
        GraphicsControlBlock control{};
        // block[0] is the length of the data and block + 1 its start. A control block without a
        // transparent colour sets NO_TRANSPARENT_COLOR, so it clears the colour of an earlier one;
        // a malformed block leaves the earlier value.
        if (DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK)
            transparent = control.TransparentColor;
    }
    // The data comes in sub-blocks, and a null block marks the end. Stopping sooner would make the
    // next record type be read from the middle of the data.
    while (block) {
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return false;
    }
    return true;
}

// The rows of an interlaced image come in four passes: every 8th from 0, every 8th from 4,
// every 4th from 2, every 2nd from 1.
struct Pass {
    int first;
    int step;
};
// For an image of 10 rows the passes give 0 and 8, then 4, then 2 and 6, then 1, 3, 5, 7 and 9, so
// each row is filled once.
constexpr Pass INTERLACED[] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};
constexpr Pass PLAIN[] = {{0, 1}};

std::string read_image(GifFileType* gif, int transparent, unsigned long long largest_pixels,
                       DecodedPhoto& photo)
{
    if (DGifGetImageDesc(gif) == GIF_ERROR) return damage(gif->Error);
    const GifImageDesc& image = gif->Image;
    // A file that gives its screen no size is shown at its image's size.
    const bool screen = gif->SWidth > 0 && gif->SHeight > 0;
    const int width = screen ? gif->SWidth : image.Width;
    const int height = screen ? gif->SHeight : image.Height;
    const int left = screen ? image.Left : 0;
    const int top = screen ? image.Top : 0;
    if (std::string problem = size_problem(unsigned(width), unsigned(height), largest_pixels);
        !problem.empty())
        return problem;
    // The image may be larger than the screen it is placed on, and its width sizes the line buffer
    // below, so it has to pass the bound on its own.
    if (std::string problem =
            size_problem(unsigned(image.Width), unsigned(image.Height), largest_pixels);
        !problem.empty())
        return "its first image is " + problem;
    // An image's own colour table takes the place of the file's shared one.
    const ColorMapObject* colours = image.ColorMap ? image.ColorMap : gif->SColorMap;
    if (!colours) return "a GIF file without a colour table";

    // The room starts out as zeros, so every pixel skipped below stays black.
    make_room(photo, width, height);
    std::vector<GifPixelType> line(size_t(image.Width));
    for (const Pass& pass :
         image.Interlace ? std::span<const Pass>(INTERLACED) : std::span<const Pass>(PLAIN)) {
        for (int row = pass.first; row < image.Height; row += pass.step) {
            if (DGifGetLine(gif, line.data(), image.Width) == GIF_ERROR) return damage(gif->Error);
            const int y = top + row;
            // Tested only after the line is read: the rows are one compressed stream, and a row
            // below the screen must still be taken from it to reach the next.
            if (y >= height) continue;
            uint8_t* out = photo.rgb.data() + size_t(y) * size_t(width) * 3;
            // Cuts the row at the screen's right edge: an image at left 90 on a screen 100 wide
            // shows its columns 0 to 9 at most.
            for (int x = 0; x < image.Width && left + x < width; ++x) {
                const int index = line[size_t(x)];
                // NO_TRANSPARENT_COLOR is negative and matches no index. An index beyond the
                // colour table is left black too, since there is no entry to read for it.
                if (index == transparent || index >= colours->ColorCount) continue;
                const GifColorType& colour = colours->Colors[index];
                uint8_t* pixel = out + size_t(left + x) * 3;
                pixel[0] = colour.Red;
                pixel[1] = colour.Green;
                pixel[2] = colour.Blue;
            }
        }
    }
    return {};
}

}  // namespace

std::string read_gif(const std::string& path, unsigned long long largest_pixels,
                     DecodedPhoto& photo)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::strerror(errno);
    int error = 0;
    // Once open, the handle owns the descriptor, and closing it through GifCloser closes both.
    Gif gif(DGifOpenFileHandle(fd, &error));
    // When opening fails there is no handle to ask, so the reason comes from the separate error
    // variable.
    if (!gif) return error == D_GIF_ERR_NOT_GIF_FILE ? "not a GIF file" : damage(error);
    int transparent = NO_TRANSPARENT_COLOR;
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &type) == GIF_ERROR) return damage(gif->Error);
        switch (type) {
            case EXTENSION_RECORD_TYPE:
                if (!read_extension(gif.get(), transparent)) return damage(gif->Error);
                break;
            case IMAGE_DESC_RECORD_TYPE:
                // Returns at the first image, with the transparent colour from the extensions read
                // before it; later frames are not read.
                return read_image(gif.get(), transparent, largest_pixels, photo);
            case TERMINATE_RECORD_TYPE:
                return "a GIF file that holds no image";
            default:
                return damage(D_GIF_ERR_WRONG_RECORD);
        }
    }
}

}  // namespace vornelix_photos
