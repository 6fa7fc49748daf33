// SetTimer and KillTimer. The clock is the backend's; a timer's WM_TIMER is made only when the
// queue has nothing else, and only once however many intervals have passed meanwhile.
#include "messages/timers.h"

#include <algorithm>
#include <vector>

#include "kernel/clock.h"
#include "windows/window.h"

namespace user {

namespace {

// Windows 3.1 has few timers for the whole system; the program gets as many.
constexpr size_t MAX_TIMERS = 16;

struct Timer {
    HWND window = 0;
    UINT id = 0;
    UINT interval = 0;
    TIMERPROC proc = nullptr;
    uint64_t due = 0;
    LPARAM token = 0;  // what WM_TIMER carries in lParam for a timer procedure
};

// Pointers from find_timer hold only until a timer is added or removed.
std::vector<Timer> s_timers;
// Starts at 1 because an lParam of 0 marks a timer without a procedure. A token isn't given out
// again when its timer is killed.
LPARAM s_next_token = 1;

uint64_t now()
{
    return kernel::clock::now_ms();
}

Timer* find_timer(HWND window, UINT id)
{
    for (Timer& timer : s_timers) {
        if (timer.window == window && timer.id == id) return &timer;
    }
    return nullptr;
}

UINT free_id()
{
    // Finds the lowest id not used by a timer without a window; the loop ends if id wraps round to
    // 0.
    for (UINT id = 1; id != 0; ++id) {
        if (!find_timer(0, id)) return id;
    }
    return 0;
}

}  // namespace

bool take_timer_message(MSG& msg, HWND window, bool remove)
{
    uint64_t at = now();
    Timer* next = nullptr;
    for (Timer& timer : s_timers) {
        if (timer.due > at) continue;
        if (window != 0 && timer.window != window && !IsChild(window, timer.window)) continue;
        // The timer overdue longest goes first, so one with a short interval can't starve the
        // others. On a tie the earlier entry wins.
        if (!next || timer.due < next->due) next = &timer;
    }
    if (!next) return false;
    msg = MSG{next->window,
              WM_TIMER,
              next->id,
              next->proc ? next->token : 0,
              kernel::clock::tick_count(),
              {}};
    POINT cursor;
    GetCursorPos(&cursor);
    msg.pt = cursor;
    // Counts from now and not from the missed due time. A timer of 100 ms due at 1000 but taken at
    // 1350 gives one message and is next due at 1450.
    if (remove) next->due = at + next->interval;
    return true;
}

int64_t time_to_next_timer()
{
    // wait_for_input takes the negative value as a wait without a time limit.
    if (s_timers.empty()) return -1;
    uint64_t first = s_timers.front().due;
    for (const Timer& timer : s_timers) first = std::min(first, timer.due);
    uint64_t at = now();
    // The comparison comes first because the times are unsigned: subtracting from an overdue time
    // would wrap to a huge wait.
    return first <= at ? 0 : int64_t(first - at);
}

TIMERPROC timer_procedure(LPARAM token)
{
    for (const Timer& timer : s_timers) {
        if (timer.token == token) return timer.proc;
    }
    return nullptr;
}

void kill_window_timers(HWND window)
{
    std::erase_if(s_timers, [window](const Timer& t) { return t.window == window; });
}

void reset_timers()
{
    s_timers.clear();
    s_next_token = 1;
}

}  // namespace user

UINT WINAPI SetTimer(HWND window, UINT id, UINT milliseconds, TIMERPROC proc)
{
    using namespace user;
    if (window != 0 && !find_window(window)) return 0;
    // An interval of 0 would make the timer due again the moment its message was taken.
    UINT interval = std::max<UINT>(milliseconds, 1);
    // Without a window the caller's id is ignored and a new one is returned, which KillTimer needs
    // later.
    if (window == 0) id = free_id();
    // Setting a window's timer again restarts it in place: it keeps its token and doesn't count
    // against the limit.
    if (Timer* existing = window != 0 ? find_timer(window, id) : nullptr) {
        existing->interval = interval;
        existing->proc = proc;
        existing->due = now() + interval;
        return id;
    }
    // The limit applies to new timers only. An id of 0 is refused here too, since 0 is the result
    // that reports failure.
    if (s_timers.size() >= MAX_TIMERS || id == 0) return 0;
    s_timers.push_back(Timer{window, id, interval, proc, now() + interval, s_next_token++});
    return window != 0 ? id : s_timers.back().id;
}

BOOL WINAPI KillTimer(HWND window, UINT id)
{
    size_t before = user::s_timers.size();
    std::erase_if(user::s_timers,
                  [&](const user::Timer& t) { return t.window == window && t.id == id; });
    return before != user::s_timers.size();
}
