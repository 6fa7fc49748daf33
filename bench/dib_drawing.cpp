// SetDIBitsToDevice of a whole 1920 x 1080 DIB at 4, 8 and 24 bits onto the true-colour and
// the 256-colour drivers. Each case also times a plain copy of as many bytes as the drawing
// writes, in the same run, and reports the ratio: the limit is 1.5 for 4 and 8 bits onto
// true colour and 3 for 24 bits.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

#include "gdi/surface_dc.h"
#include "win16/gdi.h"

namespace {

// Each case goes through draw_dib, which starts the driver, makes a framebuffer with a DC on it
// and a DIB of fixed noise, and draws that DIB over the whole surface. The loop keeps its own
// shortest time beside the library's figures, and best_copy_seconds gives the shortest time of a
// copy to divide it by. Teardown runs in reverse: the DC is destroyed first, the framebuffer goes
// at the end of the inner block, and gdi::stop comes last.
constexpr int WIDTH = 1920;
constexpr int HEIGHT = 1080;

struct PackedDib {
    std::vector<uint8_t> header;
    std::vector<uint8_t> bits;
};

PackedDib make_dib(int bit_count)
{
    PackedDib dib;
    // 16 colours for 4 bits and 256 for 8; 24-bit pixels hold their colour themselves and need no
    // table.
    int colors = bit_count == 24 ? 0 : 1 << bit_count;
    dib.header.resize(sizeof(BITMAPINFOHEADER) + colors * 4);
    BITMAPINFOHEADER h{};
    h.biSize = sizeof h;
    h.biWidth = WIDTH;
    h.biHeight = HEIGHT;
    h.biPlanes = 1;
    h.biBitCount = static_cast<WORD>(bit_count);
    h.biCompression = BI_RGB;
    std::memcpy(dib.header.data(), &h, sizeof h);
    for (int i = 0; i < colors; ++i) {
        uint8_t* e = dib.header.data() + sizeof h + i * 4;
        // The entry's bytes are blue, green, red and a reserved zero. Blue and green wrap past 255
        // (entry 40 has 280 - 256 = 24 as its blue), and red differs in every entry, so no two
        // colours are alike.
        e[0] = static_cast<uint8_t>(i * 7);
        e[1] = static_cast<uint8_t>(i * 13);
        e[2] = static_cast<uint8_t>(255 - i);
    }
    // DIB rows are padded to whole 4-byte units: 1920 pixels take 960, 1920 or 5760 bytes at 4, 8
    // or 24 bits.
    size_t stride = ((static_cast<size_t>(WIDTH) * bit_count + 31) / 32) * 4;
    dib.bits.resize(stride * HEIGHT);
    uint32_t seed = 12345;
    for (uint8_t& b : dib.bits) {
        // The fixed seed gives the same bytes in each run. The byte comes from bits 16 to 23, as
        // the low bits of such a generator repeat after few steps.
        seed = seed * 1103515245 + 12345;
        b = static_cast<uint8_t>(seed >> 16);
    }
    return dib;
}

using Clock = std::chrono::steady_clock;

double best_copy_seconds(size_t bytes)
{
    std::vector<uint8_t> from(bytes, 1), to(bytes);
    double best = 1e9;
    for (int i = 0; i < 30; ++i) {
        auto start = Clock::now();
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
}

void draw_dib(benchmark::State& state, gdi::DriverKind driver, int bit_count)
{
    gdi::start(driver, WIDTH, HEIGHT);
    {
        auto framebuffer = gdi::create_framebuffer(WIDTH, HEIGHT);
        HDC dc = gdi::create_window_dc(framebuffer.get(), 0, 0, {{0, 0, WIDTH, HEIGHT}});
        PackedDib dib = make_dib(bit_count);
        auto* info = reinterpret_cast<const BITMAPINFO*>(dib.header.data());
        // 4 bytes a pixel on true colour, 8,294,400 in all, and 1 on the 256-colour driver,
        // 2,073,600.
        size_t output_bytes =
            static_cast<size_t>(WIDTH) * HEIGHT * (driver == gdi::DriverKind::TrueColor ? 4 : 1);
        // One drawing first, so that colour caches are built before timing.
        SetDIBitsToDevice(dc, 0, 0, WIDTH, HEIGHT, 0, 0, 0, HEIGHT, dib.bits.data(), info,
                          DIB_RGB_COLORS);
        double best = 1e9;
        for (auto _ : state) {
            auto start = Clock::now();
            SetDIBitsToDevice(dc, 0, 0, WIDTH, HEIGHT, 0, 0, 0, HEIGHT, dib.bits.data(), info,
                              DIB_RGB_COLORS);
            best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
        }
        double copy = best_copy_seconds(output_bytes);
        state.counters["best_ms"] = best * 1e3;
        state.counters["copy_ms"] = copy * 1e3;
        state.counters["vs_copy"] = best / copy;
        state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * output_bytes));
        gdi::destroy_window_dc(dc);
    }
    gdi::stop();
}

void BM_Dib4_TrueColor(benchmark::State& s)
{
    draw_dib(s, gdi::DriverKind::TrueColor, 4);
}
void BM_Dib8_TrueColor(benchmark::State& s)
{
    draw_dib(s, gdi::DriverKind::TrueColor, 8);
}
void BM_Dib24_TrueColor(benchmark::State& s)
{
    draw_dib(s, gdi::DriverKind::TrueColor, 24);
}
void BM_Dib4_Palette256(benchmark::State& s)
{
    draw_dib(s, gdi::DriverKind::Palette256, 4);
}
void BM_Dib8_Palette256(benchmark::State& s)
{
    draw_dib(s, gdi::DriverKind::Palette256, 8);
}
void BM_Dib24_Palette256(benchmark::State& s)
{
    draw_dib(s, gdi::DriverKind::Palette256, 24);
}

}  // namespace

// Each case starts and stops its driver itself, so one can be run alone with a filter.
BENCHMARK(BM_Dib4_TrueColor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Dib8_TrueColor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Dib24_TrueColor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Dib4_Palette256)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Dib8_Palette256)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Dib24_Palette256)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
