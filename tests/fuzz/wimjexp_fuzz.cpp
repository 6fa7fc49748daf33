// The decoder on arbitrary files. The input is the file; its length picks the depth code, the
// flags, the screen and the settings, so that every road through the decoder is reached from
// JPEG seeds.
// A failure must free everything, a success must hand back one block, and nothing may crash.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "expand_photo.h"
#include "fuzz_input.h"
#include "kernel/global_memory.h"
#include "wimjexp.h"
#include "win16/kernel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& path = fuzz::input_as_file(data, size);

    static constexpr DWORD DEPTHS[4] = {IMJ_DEPTH_TRUECOLOR, IMJ_DEPTH_256, IMJ_DEPTH_16,
                                        IMJ_DEPTH_GRAY};
    static constexpr DWORD FLAGS[4] = {0, IMJ_DITHER, IMJ_OPTIMIZED_PALETTE,
                                       IMJ_DITHER | IMJ_OPTIMIZED_PALETTE};
    static constexpr int SCREENS[4][2] = {{0, 0}, {64, 48}, {640, 480}, {37, 211}};
    const DWORD options = DEPTHS[size % 4] | FLAGS[size / 4 % 4];
    const int* screen = SCREENS[size / 16 % 4];
    const wimjexp::ExpandEnvironment environment{screen[0], screen[1], size / 64 % 2 == 0,
                                                 size / 128 % 2 == 0, size / 256 % 2 == 1};

    const size_t blocks = kernel::global_memory::live_block_count();
    HGLOBAL image = 0;
    std::array<uint8_t, 1032> palette{};
    const int16_t result = wimjexp::expand_photo(
        path.c_str(), &image, reinterpret_cast<LOGPALETTE*>(palette.data()), options, environment);
    if (result >= 0) {
        if (image == 0 || GlobalSize(image) < 40) std::abort();
        GlobalFree(image);
    } else if (image != 0) {
        std::abort();
    }
    if (kernel::global_memory::live_block_count() != blocks) std::abort();
    return 0;
}
