// A sorted list box (LBS_SORT) filled through LB_ADDSTRING with 1,000, 10,000 and 30,000 photo
// names in a shuffled order, on the headless platform, and a directory of as many files listed
// into it by DlgDirList. Each case also times, in the same run, std::sort of the same
// names with the same comparison (lstrcmpi) and reports the ratio: the limit is 3.
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "test_support/headless_platform.h"
#include "win16/far_pointer.h"
#include "win16/kernel.h"

namespace {

constexpr int16_t LIST_ID = 100;

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Names as a camera and a person give them: mixed case, a few Windows-1252 letters, runs of
// equal prefixes, all different, in a shuffled order.
std::vector<std::string> photo_names(int count)
{
    static const char* const STEMS[] = {"IMG_", "img_", "Dsc", "Urlaub-", "\xC9t\xE9_",
                                        "br",   "P",    "_x",  "\xC4pfel"};
    std::vector<std::string> names;
    names.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "%s%05d.IMJ", STEMS[i % std::size(STEMS)], i);
        names.emplace_back(name);
    }
    std::shuffle(names.begin(), names.end(), std::mt19937(1993));
    return names;
}

double best_sort_seconds(const std::vector<std::string>& names, int runs)
{
    double best = 1e9;
    for (int run = 0; run < runs; ++run) {
        std::vector<std::string> copy = names;
        auto start = Clock::now();
        std::sort(copy.begin(), copy.end(), [](const std::string& a, const std::string& b) {
            return lstrcmpi(a.c_str(), b.c_str()) < 0;
        });
        best = std::min(best, seconds_since(start));
        benchmark::DoNotOptimize(copy.data());
    }
    return best;
}

HWND make_dialog_with_list()
{
    HWND dialog =
        CreateWindow("STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, 0, 0, 0, nullptr);
    CreateWindow("LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_BORDER | LBS_SORT, 4, 4,
                 200, 150, dialog, LIST_ID, 0, nullptr);
    return dialog;
}

void report(benchmark::State& state, double best, const std::vector<std::string>& names)
{
    double sort = best_sort_seconds(names, 10);
    state.counters["best_ms"] = best * 1e3;
    state.counters["sort_ms"] = sort * 1e3;
    state.counters["vs_sort"] = best / sort;
}

void BM_AddString(benchmark::State& state)
{
    test_support::HeadlessPlatform platform;
    HWND dialog = make_dialog_with_list();
    HWND list = GetDlgItem(dialog, LIST_ID);
    const std::vector<std::string> names = photo_names(static_cast<int>(state.range(0)));
    double best = 1e9;
    for (auto _ : state) {
        SendMessage(list, LB_RESETCONTENT, 0, 0);
        auto start = Clock::now();
        for (const std::string& name : names) {
            SendMessage(list, LB_ADDSTRING, 0, PtrToLParam(name.c_str()));
        }
        best = std::min(best, seconds_since(start));
    }
    if (SendMessage(list, LB_GETCOUNT, 0, 0) != static_cast<LRESULT>(names.size())) {
        state.SkipWithError("the list box did not take every name");
    }
    report(state, best, names);
    DestroyWindow(dialog);
}

// The files are made once and kept in the system's temporary directory.
std::string photo_directory(const std::vector<std::string>& names)
{
    const char* tmp = std::getenv("TMPDIR");
    std::string dir =
        std::string(tmp ? tmp : "/tmp") + "/vornelix-bench-names-" + std::to_string(names.size());
    std::string done = dir + "/.complete";
    if (access(done.c_str(), F_OK) != 0) {
        std::filesystem::create_directories(dir);
        for (const std::string& name : names) {
            std::string utf8;
            for (unsigned char c : name) {
                if (c < 0x80) {
                    utf8 += static_cast<char>(c);
                } else {
                    utf8 += static_cast<char>(0xC0 | (c >> 6));
                    utf8 += static_cast<char>(0x80 | (c & 0x3F));
                }
            }
            std::ofstream(dir + "/" + utf8);
        }
        std::ofstream{done};
    }
    return dir;
}

void BM_DlgDirList(benchmark::State& state)
{
    test_support::HeadlessPlatform platform;
    HWND dialog = make_dialog_with_list();
    const std::vector<std::string> names = photo_names(static_cast<int>(state.range(0)));
    const std::string pattern = photo_directory(names) + "/*.IMJ";
    double best = 1e9;
    for (auto _ : state) {
        std::string path = pattern;  // DlgDirList writes the pattern back
        auto start = Clock::now();
        DlgDirList(dialog, path.data(), LIST_ID, 0, 0);
        best = std::min(best, seconds_since(start));
    }
    if (SendDlgItemMessage(dialog, LIST_ID, LB_GETCOUNT, 0, 0) !=
        static_cast<LRESULT>(names.size())) {
        state.SkipWithError("the listing did not hold every name");
    }
    report(state, best, names);
    DestroyWindow(dialog);
}

}  // namespace

BENCHMARK(BM_AddString)->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DlgDirList)->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
