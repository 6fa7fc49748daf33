// Taking and keeping the lock: the cover entered and left, the grabs taken when the window has
// shown its first image and taken again when something may have taken them, the stacking kept,
// the monitor windows, and the end of a lock that cannot stand.
#include "lock/lock.h"

#include <chrono>

#include "lock/lock_ending.h"
#include "wait/wait.h"
#include "x11/cover.h"
#include "x11/window.h"

namespace sdl_backend {
namespace {

// How soon a grab not held is tried again: another program letting it go (a lock keeper handing
// the screen over) must find the lock taking it at once. A grab held is never looked at again
// on a clock: the X events that can take it away, and the focus, are answered as they come.
constexpr uint64_t GRAB_RETRY_MS = 50;

uint64_t now_ms()
{
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
}

// A window destroyed while mapped is unmapped first: whether it still exists tells which.
[[noreturn]] void end_taken_lock(SDL_Window* window, bool input_must_be_held)
{
    end_lock(x11::window_exists(window)
                 ? "another program unmapped the window that covers the screen"
                 : "another program destroyed the window that covers the screen",
             input_must_be_held, backend::EXIT_WINDOW_TAKEN);
}

}  // namespace

Lock::Lock(Desktop& desktop, Wait& wait) : m_desktop(desktop), m_wait(wait) {}

Lock::~Lock()
{
    watch_focus_of(nullptr);
}

void Lock::enter(backend::SurfaceId surface, SDL_Window* window, bool in_overlay, bool presented)
{
    Covered covered;
    covered.window = window;
    covered.presented = presented;
    if (in_overlay) {
        covered.overlay_entered = x11::enter_overlay(window);
    }
    covered.window_manager = x11::has_window_manager(window);
    x11::watch_stacking(window, true);
    covered.mapped_at = x11::next_request(window);
    m_covered[surface] = covered;
}

void Lock::leave(backend::SurfaceId surface)
{
    auto at = m_covered.find(surface);
    if (at == m_covered.end()) {
        return;
    }
    Covered& covered = at->second;
    x11::release_input(covered.window);
    x11::watch_stacking(covered.window, false);
    if (covered.overlay_entered) {
        SDL_HideWindow(covered.window);
        x11::leave_overlay(covered.window);
    }
    if (covered.withheld) {
        x11::hear_focus_and_crossings(covered.window, true);
    }
    m_covered.erase(at);
}

void Lock::presented(backend::SurfaceId surface)
{
    auto at = m_covered.find(surface);
    if (at != m_covered.end() && !at->second.presented) {
        at->second.presented = true;
        take_hold();
    }
}

void Lock::take_hold()
{
    const Covered* lock = locking();
    if (lock == nullptr) {
        m_monitor_windows.uncover();
        m_input_held = false;
        m_input_wanted_since.reset();
        watch_focus_of(nullptr);
        return;
    }
    watch_focus_of(lock->window);
    if (!m_monitor_windows.covered() && !any_in_overlay()) {
        m_monitor_windows.cover(m_desktop.other_monitors());
    }
    keep_locked();
}

void Lock::drop()
{
    m_monitor_windows.uncover();
    watch_focus_of(nullptr);
    m_covered.clear();
}

const Lock::Covered* Lock::locking() const
{
    return m_covered.empty() ? nullptr : &m_covered.begin()->second;
}

backend::SurfaceId Lock::locking_surface() const
{
    return m_covered.empty() ? backend::NO_SURFACE : m_covered.begin()->first;
}

bool Lock::any_in_overlay() const
{
    for (const auto& [id, covered] : m_covered) {
        if (covered.overlay_entered) {
            return true;
        }
    }
    return false;
}

std::vector<SDL_Window*> Lock::own_windows() const
{
    std::vector<SDL_Window*> own = m_monitor_windows.windows();
    for (SDL_Window* window : m_desktop.surface_windows()) {
        own.push_back(window);
    }
    return own;
}

// The focus changes of the locking window, heard on a connection of the lock's own.
void Lock::watch_focus_of(SDL_Window* window)
{
    if (m_focus_watch != nullptr && m_focus_watched == window) {
        return;
    }
    if (m_focus_watch != nullptr) {
        m_wait.unwatch(m_focus_watch->fd());
        m_focus_watch.reset();
    }
    m_focus_watched = window;
    if (window != nullptr) {
        m_focus_watch = std::make_unique<x11::FocusWatch>(window);
        m_wait.watch(m_focus_watch->fd(), [this] { hear_focus_watch(); });
    }
}

// Another program took the focus, or a grab, or let one go: the lock takes back what it can. A
// focus that only moved takes nothing from a grab held, whose keys come to the lock wherever the
// focus is: the grab is not taken again. Without a window manager nobody else gives the focus
// back, so the lock does; with one the focus is the manager's, and one that moves it away from
// the lock's window (a compositor's, on XWayland, even from the overlay window) would answer
// each time it is taken back.
void Lock::hear_focus_watch()
{
    x11::FocusWatch::News news = m_focus_watch->take_changes();
    const Covered* lock = locking();
    if (news == x11::FocusWatch::News::Nothing || lock == nullptr) {
        return;
    }
    if (news == x11::FocusWatch::News::Moved && m_input_held) {
        if (!lock->window_manager) {
            x11::give_focus(lock->window);
        }
        return;
    }
    keep_locked();
}

// SDL has let its grabs go: it must hear no more of what makes it do so, or it lets them go again
// at the next one, which may be the answer to taking them (XWayland's, where a grab moves the
// focus and the pointer into the window).
void Lock::sdl_let_go()
{
    for (auto& [id, covered] : m_covered) {
        withhold_from_sdl(covered, true);
    }
    keep_locked();
}

int Lock::time_to_retry() const
{
    if (m_input_held || locking() == nullptr) {
        return -1;
    }
    uint64_t due = m_last_try + GRAB_RETRY_MS;
    uint64_t now = now_ms();
    return due <= now ? 0 : static_cast<int>(due - now);
}

void Lock::retry_when_due()
{
    if (time_to_retry() == 0) {
        keep_locked();
    }
}

void Lock::keep_locked()
{
    m_last_try = now_ms();
    for (auto& [id, covered] : m_covered) {
        if (covered.presented) {
            take_input(covered);
        }
    }
    stay_on_top();
}

void Lock::take_input(Covered& covered)
{
    // A window the window manager manages (outside the overlay) is focused by it.
    bool managed = covered.window_manager && !covered.overlay_entered;
    m_input_held = x11::grab_input(covered.window, !managed);
    withhold_from_sdl(covered, false);
    if (m_input_held) {
        m_input_wanted_since.reset();
        return;
    }
    uint64_t now = now_ms();
    if (!m_input_wanted_since) {
        m_input_wanted_since = now;
    }
    // A screen that looks locked while the keys go to another program is worse than none.
    if (m_input_must_be_held &&
        now - *m_input_wanted_since >= static_cast<uint64_t>(backend::INPUT_HOLD_LIMIT_MS)) {
        end_lock("another program holds the keyboard or the pointer", true,
                 backend::EXIT_INPUT_NOT_HELD);
    }
}

// Inside the overlay window nothing of another program comes above; beside it the lock raises
// itself and its monitor windows over what did.
void Lock::stay_on_top()
{
    std::vector<SDL_Window*> own = own_windows();
    for (auto& [id, covered] : m_covered) {
        if (!covered.presented || covered.overlay_entered) {
            continue;
        }
        bool raised = x11::keep_above_others(covered.window, own);
        for (SDL_Window* monitor : m_monitor_windows.windows()) {
            raised = x11::keep_above_others(monitor, own) || raised;
        }
        if (raised) {
            m_desktop.raise_with_owned(id);
        }
    }
}

void Lock::hear_stacking(const SDL_SysWMmsg& message)
{
    const Covered* lock = locking();
    if (lock == nullptr) {
        return;
    }
    switch (x11::news_of(message, lock->window, lock->mapped_at)) {
        case x11::StackingNews::WindowAbove:
            stay_on_top();
            return;
        case x11::StackingNews::InputMayBeLost:
            sdl_let_go();
            return;
        case x11::StackingNews::Nothing:
            return;
        case x11::StackingNews::WindowTaken:
            end_taken_lock(lock->window, m_input_must_be_held);
    }
}

// Windows moved and made anew: the monitor windows (as many as there are monitors now), the
// grab and the stacking once more.
void Lock::screen_followed()
{
    if (locking() == nullptr) {
        return;
    }
    m_monitor_windows.uncover();
    if (!any_in_overlay()) {
        m_monitor_windows.cover(m_desktop.other_monitors());
    }
    keep_locked();
}

// Once SDL counts a locking window as focused, or has let its grabs go, it need hear no more of
// the window's focus and crossings: the grab keeps the keys and the pointer, and SDL lets its
// grabs go on every change of the focus and every entry of the pointer it hears, whoever makes
// it (another program, a window manager, or our own grab).
void Lock::withhold_from_sdl(Covered& covered, bool sdl_let_go)
{
    if (covered.withheld || !covered.presented ||
        (!sdl_let_go && SDL_GetKeyboardFocus() != covered.window)) {
        return;
    }
    x11::hear_focus_and_crossings(covered.window, false);
    covered.withheld = true;
}

}  // namespace sdl_backend
