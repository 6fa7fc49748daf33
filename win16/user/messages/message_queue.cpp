// The task's queue: posted messages, input in order, and the messages made on demand.
#include "messages/message_queue.h"

#include <deque>

#include "kernel/clock.h"
#include "kernel/runtime.h"
#include "messages/input.h"
#include "messages/timers.h"
#include "painting/painting.h"
#include "painting/presentation.h"
#include "user/platform.h"
#include "windows/window.h"

namespace user {

namespace {

std::deque<MSG> s_posted;
std::deque<MSG> s_input;
std::deque<backend::Event> s_events;
bool s_termination_requested = false;
DWORD s_last_time = 0;
DWORD s_last_pos = 0;

bool matches(const MSG& msg, HWND window, UINT first, UINT last)
{
    if (window != 0 && msg.hwnd != window && !IsChild(window, msg.hwnd)) return false;
    if (first == 0 && last == 0) return true;
    return msg.message >= first && msg.message <= last;
}

bool take_from(std::deque<MSG>& queue, MSG& msg, HWND window, UINT first, UINT last, bool remove)
{
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        if (!matches(*it, window, first, last)) continue;
        msg = *it;
        if (remove) queue.erase(it);
        return true;
    }
    return false;
}

// The desktop's focus leaving one of the task's surfaces for another of them is no loss of
// activation: the task stays active, and the surface gaining it says which window is.
bool focus_moves_to_own_surface(const backend::Event& event)
{
    return event.type == backend::EventType::FocusLost && !s_events.empty() &&
           s_events.front().type == backend::EventType::FocusGained &&
           window_of_surface(s_events.front().surface) != 0;
}

bool in_range(UINT message, UINT first, UINT last)
{
    return (first == 0 && last == 0) || (message >= first && message <= last);
}

MSG stamped(MSG msg)
{
    msg.time = kernel::clock::tick_count();
    POINT cursor;
    GetCursorPos(&cursor);
    msg.pt = cursor;
    return msg;
}

}  // namespace

void post_message(const MSG& msg)
{
    s_posted.push_back(stamped(msg));
}

void post_input(const MSG& msg)
{
    s_input.push_back(stamped(msg));
}

bool retrieve_message(MSG& msg, HWND window, UINT first, UINT last, bool remove)
{
    pump_backend();
    bool found = take_from(s_posted, msg, window, first, last, remove);
    while (!found) {
        found = take_from(s_input, msg, window, first, last, remove);
        if (found || s_events.empty()) break;
        backend::Event event = s_events.front();
        s_events.pop_front();
        if (!focus_moves_to_own_surface(event)) convert_backend_event(event);
        // What the event sent may have posted messages that come first.
        found = take_from(s_posted, msg, window, first, last, remove);
    }
    if (!found && quit_requested(remove, msg)) found = true;
    // WM_PAINT before WM_TIMER, as Windows orders them: a window shown just before its timer
    // falls due is painted before the timer's drawing, which the paint would wipe out otherwise.
    if (!found && in_range(WM_PAINT, first, last)) {
        HWND target = window_needing_paint(window);
        if (target != 0) {
            msg = stamped(MSG{target, WM_PAINT, 0, 0, 0, {}});
            found = true;
        }
    }
    if (!found && in_range(WM_TIMER, first, last)) found = take_timer_message(msg, window, remove);
    if (found && remove) {
        s_last_time = msg.time;
        s_last_pos = DWORD(MAKELONG(msg.pt.x, msg.pt.y));
    }
    return found;
}

void pump_backend()
{
    backend::Event event;
    while (kernel::platform_backend().wait_event(event, 0)) {
        handle_backend_event(event);
        // A backend past its end reports Terminate at every wait: once is enough here.
        if (event.type == backend::EventType::Terminate) break;
    }
}

void handle_backend_event(const backend::Event& event)
{
    if (event.type == backend::EventType::Terminate) s_termination_requested = true;
    s_events.push_back(event);
}

void wait_for_input()
{
    present_all();
    int64_t timeout = time_to_next_timer();
    if (timeout == 0) return;
    backend::Event event;
    int wait = timeout < 0 ? -1 : int(std::min<int64_t>(timeout, 0x7FFFFFFF));
    if (kernel::platform_backend().wait_event(event, wait)) handle_backend_event(event);
}

void forget_window_messages(HWND window)
{
    auto drop = [window](std::deque<MSG>& queue) {
        std::erase_if(queue, [window](const MSG& msg) { return msg.hwnd == window; });
    };
    drop(s_posted);
    drop(s_input);
}

void reset_queue()
{
    s_posted.clear();
    s_input.clear();
    s_events.clear();
    s_termination_requested = false;
    reset_quit();
}

bool termination_requested()
{
    return s_termination_requested;
}

DWORD last_message_time()
{
    return s_last_time;
}

DWORD last_message_pos()
{
    return s_last_pos;
}

}  // namespace user
