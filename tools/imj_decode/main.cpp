// imj_decode [options] INPUT OUTPUT.bmp
// Decodes a photo as the saver's decoder does and writes the result as a Windows bitmap file.
//   --depth 0|2|3|4     24-bit, 256 colours, 16 colours, grey (default 2)
//   --screen WxH        the screen to fit (default 1920x1080); --no-fit keeps a larger photo's
//                       size, --enlarge scales a smaller one up to the screen
//   --no-dither         nearest colours instead of Floyd-Steinberg
//   --fixed-palette     the fixed palette instead of one made for the photo
//   --no-orientation    ignore the EXIF orientation
// Exit status 0 on success, 1 when the decoder failed (its result is printed), 2 for usage.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "expand_photo.h"
#include "wimjexp.h"
#include "win16/kernel.h"

namespace {

int usage()
{
    std::fprintf(stderr,
                 "usage: imj_decode [--depth 0|2|3|4] [--screen WxH] [--no-fit] [--enlarge] "
                 "[--no-dither] [--fixed-palette] [--no-orientation] INPUT OUTPUT.bmp\n");
    return 2;
}

bool write_bitmap_file(const char* path, HGLOBAL image)
{
    const DWORD size = GlobalSize(image);
    const auto* block = static_cast<const uint8_t*>(GlobalLock(image));
    BITMAPINFOHEADER header;
    std::memcpy(&header, block, sizeof header);
    const DWORD colours = header.biClrUsed;
    BITMAPFILEHEADER file_header{0x4D42, 14 + size, 0, 0, 14 + header.biSize + 4 * colours};
    FILE* file = std::fopen(path, "wb");
    bool written = file && std::fwrite(&file_header, sizeof file_header, 1, file) == 1 &&
                   std::fwrite(block, 1, size, file) == size;
    if (file && std::fclose(file) != 0) written = false;
    GlobalUnlock(image);
    return written;
}

}  // namespace

int main(int argc, char** argv)
{
    DWORD depth = IMJ_DEPTH_256;
    DWORD flags = IMJ_DITHER | IMJ_OPTIMIZED_PALETTE;
    wimjexp::ExpandEnvironment environment{1920, 1080, true, true};
    const char* paths[2] = {nullptr, nullptr};
    int path_count = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--depth" && i + 1 < argc)
            depth = DWORD(std::atoi(argv[++i]));
        else if (arg == "--screen" && i + 1 < argc &&
                 std::sscanf(argv[++i], "%dx%d", &environment.screen_width,
                             &environment.screen_height) == 2)
            continue;
        else if (arg == "--no-fit")
            environment.fit_to_screen = false;
        else if (arg == "--enlarge")
            environment.enlarge_photos = true;
        else if (arg == "--no-dither")
            flags &= ~IMJ_DITHER;
        else if (arg == "--fixed-palette")
            flags &= ~IMJ_OPTIMIZED_PALETTE;
        else if (arg == "--no-orientation")
            environment.apply_orientation = false;
        else if (arg.rfind("--", 0) != 0 && path_count < 2)
            paths[path_count++] = argv[i];
        else
            return usage();
    }
    if (path_count != 2) return usage();

    HGLOBAL image = 0;
    alignas(4) uint8_t palette[1032] = {};
    const int16_t result = wimjexp::expand_photo(
        paths[0], &image, reinterpret_cast<LOGPALETTE*>(palette), depth | flags, environment);
    if (result < 0) {
        std::fprintf(stderr, "imj_decode: %s: result %d\n", paths[0], result);
        return 1;
    }
    const bool written = write_bitmap_file(paths[1], image);
    GlobalFree(image);
    if (!written) {
        std::fprintf(stderr, "imj_decode: cannot write %s\n", paths[1]);
        return 1;
    }
    return 0;
}
