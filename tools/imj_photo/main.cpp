// imj_photo WIDTH HEIGHT OUTPUT [--quality Q] [--progressive] [--grey] [--seed N]
// Writes a photo-like JPEG file (a sky, a sun, textured hills, sensor noise).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "jpeg_writer.h"
#include "photo_pattern.h"

namespace {

int usage()
{
    std::fprintf(stderr,
                 "usage: imj_photo WIDTH HEIGHT OUTPUT [--quality Q] [--progressive] [--grey] "
                 "[--seed N]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) return usage();
    const int width = std::atoi(argv[1]);
    const int height = std::atoi(argv[2]);
    const char* output = argv[3];
    photo_making::JpegWriteOptions options;
    uint32_t seed = 1;
    for (int i = 4; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that needs a value but comes last fails this test and ends in the usage
        // branch.
        if (arg == "--quality" && i + 1 < argc)
            options.quality = std::atoi(argv[++i]);
        else if (arg == "--seed" && i + 1 < argc)
            seed = uint32_t(std::strtoul(argv[++i], nullptr, 10));
        else if (arg == "--progressive")
            options.progressive = true;
        else if (arg == "--grey")
            options.grey = true;
        else
            return usage();
    }
    // atoi gives 0 for text that is not a number, so that is refused here too, before any pixels
    // are allocated; 65500 is libjpeg's largest dimension.
    if (width <= 0 || height <= 0 || width > 65500 || height > 65500) return usage();
    std::vector<uint8_t> pixels = photo_making::PhotoLikePixels(width, height, seed);
    if (options.grey) {
        // Works in place: pixel i is written at i after its three bytes from 3 * i on were read,
        // and later pixels lie further on. The weights add up to 256 and 128 rounds, so white
        // gives (255 * 256 + 128) >> 8 = 255.
        for (size_t i = 0; i < size_t(width) * height; ++i)
            pixels[i] = uint8_t(
                (77 * pixels[3 * i] + 150 * pixels[3 * i + 1] + 29 * pixels[3 * i + 2] + 128) >> 8);
    }
    if (!photo_making::WriteJpegFile(output, pixels.data(), width, height, options)) {
        std::fprintf(stderr, "imj_photo: cannot write %s\n", output);
        return 1;
    }
    return 0;
}
