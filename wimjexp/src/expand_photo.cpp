// One photo from file to DIB: options checked, file decoded for the screen, orientation
// applied, a small photo enlarged, colours reduced into the block.
#include "expand_photo.h"

#include <new>

#include "dib_writer.h"
#include "enlarge.h"
#include "jpeg_decode.h"
#include "orientation.h"
#include "photo_file.h"
#include "wimjexp.h"

namespace wimjexp {
namespace {

// Option bits accepted beside the depth field. Any bit outside both makes read_options refuse the
// call, so a new flag must be added here too.
constexpr DWORD KNOWN_FLAGS = IMJ_DITHER | IMJ_OPTIMIZED_PALETTE;

// Writes to format only after every check has passed, so a refused call leaves it unchanged.
bool read_options(DWORD options, DibFormat& format)
{
    const DWORD depth = options & IMJ_DEPTH_MASK;
    if ((options & ~IMJ_DEPTH_MASK & ~KNOWN_FLAGS) != 0) return false;
    if (depth != IMJ_DEPTH_TRUECOLOR && depth != IMJ_DEPTH_256 && depth != IMJ_DEPTH_16 &&
        depth != IMJ_DEPTH_GRAY)
        return false;
    format.depth = int(depth);
    format.dither = (options & IMJ_DITHER) != 0;
    format.optimised_palette = (options & IMJ_OPTIMIZED_PALETTE) != 0;
    return true;
}

int16_t expand(LPCSTR path, HGLOBAL* image, LOGPALETTE* palette, const DibFormat& format,
               const ExpandEnvironment& environment)
{
    DecodedPhoto photo;
    {
        // The inner block closes the file before the picture is turned, enlarged and written;
        // photo is declared outside it to outlive the file.
        PhotoFile file(path);
        if (!file.is_open()) return IMJ_ERR_OPEN;
        DecodeRequest request;
        request.grey = format.depth == IMJ_DEPTH_GRAY;
        request.screen_width = environment.screen_width;
        request.screen_height = environment.screen_height;
        request.fit_to_screen = environment.fit_to_screen;
        request.enlarge = environment.enlarge_photos;
        request.apply_orientation = environment.apply_orientation;
        int16_t decoded = decode_jpeg(file, request, photo);
        if (decoded < 0) return decoded;
    }
    // Turning comes first because the enlarged size is that of the turned picture. With enlarging
    // on, a stored 400 x 300 at orientation 6 shows as 300 x 400 and, on a 640 x 480 screen, is
    // planned as 360 x 480 if the pixel bound allows; enlarging first would distort it.
    if (photo.orientation != 1) photo.picture = apply_orientation(photo.picture, photo.orientation);
    if (photo.enlarged_width > 0)
        photo.picture = enlarge(photo.picture, photo.enlarged_width, photo.enlarged_height);
    return write_dib(photo.picture, format, image, palette);
}

}  // namespace

int16_t expand_photo(LPCSTR path, HGLOBAL* image, LOGPALETTE* palette, DWORD options,
                     const ExpandEnvironment& environment)
{
    DibFormat format;
    // Options are judged before the path, so a call wrong in both gets IMJ_ERR_OPTIONS.
    if (!image || !read_options(options, format)) return IMJ_ERR_OPTIONS;
    if (!path) return IMJ_ERR_OPEN;
    try {
        return expand(path, image, palette, format, environment);
    } catch (const std::bad_alloc&) {
        return IMJ_ERR_NO_MEMORY;
    }
}

}  // namespace wimjexp
