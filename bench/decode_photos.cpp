// The decoder on photo-like JPEG files of 1920 x 1080, 4000 x 3000 and 6000 x 4000, baseline
// and progressive, at every depth code with the option word the saver passes, for a 1920 x 1080
// screen. The files are made on the first run (imj_photo's picture, quality 90) and kept in
// the system's temporary directory.
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <string>

#include "expand_photo.h"
#include "jpeg_writer.h"
#include "photo_pattern.h"
#include "wimjexp.h"
#include "win16/kernel.h"

namespace {

// Registers one benchmark for each mix of size, coding and depth, 3 * 2 * 4 = 24 cases, while
// static objects are set up, so they are in place before main runs. The photos are also written at
// that point by photo_path, which keeps their making out of the measured time. Each case then
// decodes its file again and again through expand_photo and frees the image after each round.
struct Size {
    int width;
    int height;
};

constexpr Size SIZES[] = {{1920, 1080}, {4000, 3000}, {6000, 4000}};
constexpr DWORD FLAGS = IMJ_DITHER | IMJ_OPTIMIZED_PALETTE;
constexpr DWORD OPTIONS[] = {IMJ_DEPTH_TRUECOLOR, IMJ_DEPTH_256 | FLAGS, IMJ_DEPTH_16 | FLAGS,
                             IMJ_DEPTH_GRAY | FLAGS};

// A file is reused by its path alone, so after a change to the picture or the write options the
// old files must be deleted to see it.
std::string photo_path(const Size& size, bool progressive)
{
    const char* tmp = std::getenv("TMPDIR");
    const std::string dir = std::string(tmp ? tmp : "/tmp") + "/vornelix-bench-photos";
    mkdir(dir.c_str(), 0700);
    const std::string path = dir + "/photo-" + std::to_string(size.width) + "x" +
                             std::to_string(size.height) + (progressive ? "-progressive" : "") +
                             ".jpg";
    struct stat info;
    if (stat(path.c_str(), &info) != 0) {
        const auto pixels = photo_making::PhotoLikePixels(size.width, size.height);
        photo_making::JpegWriteOptions options;
        options.progressive = progressive;
        if (!photo_making::WriteJpegFile(path.c_str(), pixels.data(), size.width, size.height,
                                         options))
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
    }
    return path;
}

void decode(benchmark::State& state, std::string path, DWORD options)
{
    const wimjexp::ExpandEnvironment screen{1920, 1080, true, true};
    for (auto _ : state) {
        HGLOBAL image = 0;
        std::array<uint8_t, 1032> palette{};
        const int16_t result = wimjexp::expand_photo(
            path.c_str(), &image, reinterpret_cast<LOGPALETTE*>(palette.data()), options, screen);
        // A negative result means failure. SkipWithError does not leave the loop by itself, hence
        // the return.
        if (result < 0) {
            state.SkipWithError("the photo did not decode");
            return;
        }
        // Freed inside the loop, so images do not pile up over the rounds; the cost of freeing is
        // part of the time.
        GlobalFree(image);
    }
}

const bool registered = [] {
    for (const Size& size : SIZES)
        for (bool progressive : {false, true})
            for (DWORD options : OPTIONS) {
                // The mask drops the dither and palette flags, so the name carries the depth code
                // alone.
                const std::string name = "Decode/" + std::to_string(size.width) + "x" +
                                         std::to_string(size.height) +
                                         (progressive ? "/progressive" : "/baseline") + "/depth" +
                                         std::to_string(options & IMJ_DEPTH_MASK);
                benchmark::RegisterBenchmark(name.c_str(), decode, photo_path(size, progressive),
                                             options)
                    ->Unit(benchmark::kMillisecond);
            }
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
