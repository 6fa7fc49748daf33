// The task's timers. A timer's WM_TIMER is made when it is asked for, so it is never queued
// twice. Not part of the API.
#pragma once

#include <cstdint>

#include "win16/user.h"

namespace user {

// A due timer's WM_TIMER that matches the filter; with remove, the timer starts its next
// interval.
bool take_timer_message(MSG& msg, HWND window, bool remove);
// Milliseconds until the next timer is due, 0 when one is due, -1 when there is none.
int64_t time_to_next_timer();
// The procedure of a WM_TIMER's lParam, null for none.
TIMERPROC timer_procedure(LPARAM token);
void kill_window_timers(HWND window);
void reset_timers();

}  // namespace user
