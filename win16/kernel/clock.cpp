#include "kernel/clock.h"

#include <chrono>

#include "kernel/runtime.h"
#include "win16/kernel.h"

namespace kernel::clock {

namespace {

// The tick count is the monotonic time since this origin, plus the offset a test asked for.
uint64_t s_origin_ms = 0;
DWORD s_offset = 0;

}  // namespace

uint64_t now_ms()
{
    if (has_backend()) {
        return platform_backend().now_ms();
    }
    using namespace std::chrono;
    return static_cast<uint64_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

DWORD tick_count()
{
    return static_cast<DWORD>(now_ms() - s_origin_ms) + s_offset;
}

void set_tick_count(DWORD value)
{
    s_origin_ms = now_ms();
    s_offset = value;
}

void reset()
{
    set_tick_count(0);
}

}  // namespace kernel::clock

DWORD WINAPI GetTickCount(void)
{
    return kernel::clock::tick_count();
}

DWORD WINAPI GetCurrentTime(void)
{
    return kernel::clock::tick_count();
}
