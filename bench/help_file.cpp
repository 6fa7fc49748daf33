// The help-file reader on the largest files it takes: as many one-line topics as fit under its
// size limit, without links and with a link after each topic to the one before. Each case also
// times, in the same run, a plain scan of the same bytes (every line found and its first byte
// read) and reports the ratio.
#include "help_file.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <string_view>
#include <variant>

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// "@topic N t" for N = 0, 1, ... (each but the first followed by "@link N-1 l" when linked),
// until the next topic would pass the reader's limit.
std::string largest_help_file(bool linked)
{
    std::string text = "@help T\n";
    for (uint32_t n = 0;; ++n) {
        std::string topic = "@topic " + std::to_string(n) + " t\n";
        if (linked && n > 0) topic += "@link " + std::to_string(n - 1) + " l\n";
        if (text.size() + topic.size() > user::help::MAX_HELP_FILE_BYTES) return text;
        text += topic;
    }
}

// The least a reader of lines must do: find every line and look at it.
unsigned scan_lines(std::string_view text)
{
    unsigned sum = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        sum += static_cast<unsigned char>(text.front());
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return sum;
}

double best_scan_seconds(std::string_view text, int runs)
{
    double best = 1e9;
    for (int run = 0; run < runs; ++run) {
        auto start = Clock::now();
        benchmark::DoNotOptimize(scan_lines(text));
        best = std::min(best, seconds_since(start));
    }
    return best;
}

void BM_ParseHelpFile(benchmark::State& state)
{
    const std::string text = largest_help_file(state.range(0) != 0);
    double best = 1e9;
    bool taken = true;
    for (auto _ : state) {
        auto start = Clock::now();
        const auto result = user::help::parse_help_file(text);
        best = std::min(best, seconds_since(start));
        taken = taken && std::holds_alternative<user::help::Document>(result);
    }
    if (!taken) state.SkipWithError("the reader refused the file");
    const double scan = best_scan_seconds(text, 20);
    state.counters["bytes"] = static_cast<double>(text.size());
    state.counters["best_ms"] = best * 1e3;
    state.counters["scan_ms"] = scan * 1e3;
    state.counters["vs_scan"] = best / scan;
}

}  // namespace

BENCHMARK(BM_ParseHelpFile)->ArgName("linked")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
