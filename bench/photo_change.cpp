// A photo change of the saver as the show tick makes it (ShowPhoto: the decode, the black screen
// and the photo, each presented), against the decode alone of the same photo, and the present of
// one whole frame against a plain copy of the bytes it writes. The platform runs on the backend
// of $VORNELIX_BACKEND ("sdl", the default, needs $DISPLAY; "embedded", the display mode's
// desktop, in a window of the display's size that the benchmark makes; "headless" presents into
// memory), with the driver of $VORNELIX_DISPLAY, on the display's size. bench/photo-change runs
// it on Xvfb at 1920 x 1080 for every driver. The photos, 1920 x 1080 and 6000 x 4000, are made
// on the first run and kept in the system's temporary directory.
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gdi/surface_dc.h"
#include "headless/headless_backend.h"
#include "host/saver_globals.h"
#include "jpeg_writer.h"
#include "kernel/runtime.h"
#include "painting/presentation.h"
#include "photo_pattern.h"
#include "sdl_backend/embedded_backend.h"
#include "sdl_backend/sdl_backend.h"
#include "settings/settings_store.h"
#include "slideshow/show_photo.h"
#include "slideshow/show_state.h"
#include "support/host_window.h"
#include "user/platform.h"
#include "wimjexp.h"
#include "win16/module.h"
#include "win16/user.h"
#include "windows/window.h"

namespace {

struct PhotoSize {
    const char* name;
    int width;
    int height;
};

constexpr PhotoSize PHOTOS[] = {{"1080p", 1920, 1080}, {"24MP", 6000, 4000}};

std::string temporary_directory(const char* name)
{
    const char* tmp = std::getenv("TMPDIR");
    std::string dir = std::string(tmp ? tmp : "/tmp") + "/" + name;
    mkdir(dir.c_str(), 0700);
    return dir;
}

std::string photo_path(const PhotoSize& size)
{
    std::string path = temporary_directory("vornelix-bench-photos") + "/photo-" +
                       std::to_string(size.width) + "x" + std::to_string(size.height) + ".jpg";
    struct stat info;
    if (stat(path.c_str(), &info) != 0) {
        auto pixels = photo_making::PhotoLikePixels(size.width, size.height);
        if (!photo_making::WriteJpegFile(path.c_str(), pixels.data(), size.width, size.height, {}))
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
    }
    return path;
}

bool backend_named(const char* name)
{
    const char* named = std::getenv("VORNELIX_BACKEND");
    return named && std::strcmp(named, name) == 0;
}

// The embedded desktop draws in a window as large as the screen of $DISPLAY, as a display mode
// in XScreenSaver's window on one monitor does.
std::unique_ptr<backend::Backend> embedded_backend()
{
    std::optional<uint32_t> host = bench_support::make_host_window();
    std::string error = "the display cannot be opened";
    std::unique_ptr<backend::Backend> screen =
        host ? sdl_backend::create_embedded(*host, error) : nullptr;
    if (!screen) std::fprintf(stderr, "no host window: %s\n", error.c_str());
    return screen;
}

std::unique_ptr<backend::Backend> chosen_backend()
{
    if (backend_named("headless")) return std::make_unique<headless::HeadlessBackend>();
    if (backend_named("embedded")) return embedded_backend();
    return sdl_backend::create();
}

// The platform and a saver window that covers the screen, as the saver's WM_CREATE leaves it.
struct SaverScreen {
    std::unique_ptr<backend::Backend> screen;
    bool ready = false;

    SaverScreen()
    {
        setenv("VORNELIX_WINDIR", temporary_directory("vornelix-bench-windows").c_str(), 0);
        screen = chosen_backend();
        if (!screen) return;
        user::PlatformOptions options;
        options.backend = screen.get();
        options.resources = &ModuleResources;
        if (!user::platform_start(options)) return;
        WNDCLASS saver_class{};
        saver_class.lpfnWndProc = DefWindowProc;
        saver_class.hInstance = kernel::module_instance();
        saver_class.lpszClassName = "BenchSaver";
        RegisterClass(&saver_class);
        int width = GetSystemMetrics(SM_CXSCREEN);
        int height = GetSystemMetrics(SM_CYSCREEN);
        SaverWindow = CreateWindowEx(WS_EX_TOPMOST, "BenchSaver", "", WS_POPUP | WS_VISIBLE, 0, 0,
                                     width, height, 0, 0, kernel::module_instance(), nullptr);
        AppInstance = kernel::module_instance();
        ScreenExtent = POINT{static_cast<int16_t>(width - 1), static_cast<int16_t>(height - 1)};
        HDC dc = GetDC(SaverWindow);
        ScreenColors = static_cast<int16_t>(GetDeviceCaps(dc, NUMCOLORS));
        ReleaseDC(SaverWindow, dc);
        SaverSettings.colorFlag = COLOR_COLOR;
        SaverSettings.displayMode = DISPLAY_SELECT;
        settle();
        ready = SaverWindow != 0;
    }

    // Lets the window be mapped and shown before anything is timed.
    static void settle()
    {
        MSG msg;
        for (int i = 0; i < 50; ++i) {
            while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
            backend::Event event;
            if (kernel::platform_backend().wait_event(event, 10) &&
                event.type == backend::EventType::Expose)
                user::present_surface_id(event.surface);
        }
    }

    user::Surface* surface() const
    {
        return user::target_of(user::find_window(SaverWindow)).surface;
    }
};

SaverScreen& saver_screen()
{
    static SaverScreen screen;
    return screen;
}

bool start(benchmark::State& state)
{
    if (saver_screen().ready) return true;
    state.SkipWithError("no screen: run under X (bench/photo-change) or VORNELIX_BACKEND=headless");
    return false;
}

double seconds_since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The show tick's work for a new photo, until what it drew is on the screen (the time reported),
// each time after a decode alone of the same photo: the counters give the decode and what the
// change took beyond it, taken in pairs so that the machine's load moves both alike.
void photo_change(benchmark::State& state, std::string path)
{
    if (!start(state)) return;
    ChooseDecodeOptions();
    std::vector<uint8_t> palette(1032);
    double decoding = 0;
    double changing = 0;
    MSG msg;
    for (auto _ : state) {
        auto decode_start = std::chrono::steady_clock::now();
        HGLOBAL image = 0;
        if (IMAGE_EXPAND_MEM(path.c_str(), &image, 0, reinterpret_cast<LOGPALETTE*>(palette.data()),
                             DecodeOptions, 0) < 0) {
            state.SkipWithError("the photo did not decode");
            return;
        }
        GlobalFree(image);
        double decode = seconds_since(decode_start);
        auto change_start = std::chrono::steady_clock::now();
        ShowPhoto(path.c_str());
        while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
        double change = seconds_since(change_start);
        state.SetIterationTime(change);
        decoding += decode;
        changing += change;
    }
    double runs = static_cast<double>(state.iterations());
    state.counters["decode_ms"] = 1000 * decoding / runs;
    state.counters["beyond_ms"] = 1000 * (changing - decoding) / runs;
}

// One whole frame drawn (not timed) and presented. The frame is inverted, not filled, so that
// its pixels are sent: a frame of one colour is filled on the X server instead.
void present(benchmark::State& state)
{
    if (!start(state)) return;
    user::Surface* surface = saver_screen().surface();
    gdi::IntRect whole{0, 0, surface->pixels->width(), surface->pixels->height()};
    HDC dc = gdi::create_window_dc(surface->pixels.get(), 0, 0, {whole});
    for (auto _ : state) {
        state.PauseTiming();
        PatBlt(dc, 0, 0, whole.right, whole.bottom, DSTINVERT);
        state.ResumeTiming();
        user::present_surface(surface);
    }
    gdi::destroy_window_dc(dc);
}

// A plain copy of as many bytes as a whole frame is on the display: the screen's size, or on an
// emulated screen of the SDL backend the desktop pixels it is scaled over. Its source is written
// (not timed) before each copy, as a frame is drawn before it is presented: bytes just written
// cost more to copy than bytes that were only read, up to twice as much here.
void copy(benchmark::State& state)
{
    if (!start(state)) return;
    backend::Size display = kernel::platform_backend().display_size();
    int width = GetSystemMetrics(SM_CXSCREEN);
    int height = GetSystemMetrics(SM_CYSCREEN);
    // Square pixels: the smaller ratio of the two; the headless backend shows the screen as it is.
    double scale = std::min(double(display.width) / width, double(display.height) / height);
    if (backend_named("headless")) scale = 1;
    size_t bytes = size_t(width * scale) * size_t(height * scale) * 4;
    std::vector<uint32_t> from(bytes / 4, 1);
    std::vector<uint32_t> to(bytes / 4, 2);
    for (auto _ : state) {
        state.PauseTiming();
        for (uint32_t& pixel : from) pixel ^= 0x00FFFFFF;
        state.ResumeTiming();
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}

const bool registered = [] {
    for (const PhotoSize& size : PHOTOS) {
        std::string path = photo_path(size);
        benchmark::RegisterBenchmark((std::string("PhotoChange/") + size.name).c_str(),
                                     photo_change, path)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime();
    }
    benchmark::RegisterBenchmark("Present/frame", present)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("Copy/frame", copy)->Unit(benchmark::kMillisecond)->UseRealTime();
    return true;
}();

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (saver_screen().ready) user::platform_stop();
    return 0;
}
