// A shown full-screen surface locks the desktop: it holds keyboard and pointer, stands where no
// other program's window comes above it (the composite overlay window; else it raises itself as
// soon as the X server tells of a window above it), covers the whole X screen as its size
// changes, and a server without the overlay has every other monitor covered in black beside it.
// A lock that another program keeps from the input, or whose window it unmaps or destroys, ends
// the process at once.
#include "lock/lock_ending.h"
#include "sdl_desktop.h"
#include "x11/cover.h"
#include "x11/window.h"

namespace sdl_backend {
namespace {

// How soon a grab not held is tried again: another program letting it go (a lock keeper handing
// the screen over) must find the lock taking it at once. A grab held is never looked at again
// on a clock: the X events that can take it away, and the focus, are answered as they come.
constexpr uint64_t GRAB_RETRY_MS = 50;

SDL_Window* black_window_on(int display)
{
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(display, &bounds) != 0) {
        return nullptr;
    }
    SDL_Window* window = SDL_CreateWindow(
        "", bounds.x, bounds.y, bounds.w, bounds.h,
        SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR);
    if (window == nullptr) {
        return nullptr;
    }
    if (x11::has_window_manager(window)) {
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    Presenter::fill_window(window, {bounds.w, bounds.h}, 0x000000);
    return window;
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

bool SdlDesktop::is_locking(const NativeSurface& surface) const
{
    return surface.request.full_screen && surface.visible;
}

const NativeSurface* SdlDesktop::locking_surface() const
{
    for (const auto& [id, surface] : m_surfaces) {
        if (is_locking(surface)) {
            return &surface;
        }
    }
    return nullptr;
}

SDL_Window* SdlDesktop::locking_window() const
{
    const NativeSurface* lock = locking_surface();
    return lock != nullptr ? lock->window : nullptr;
}

void SdlDesktop::update_lock()
{
    bool locked = false;
    for (auto& [id, surface] : m_surfaces) {
        locked = locked || is_locking(surface);
        if (surface.focus_withheld && !is_locking(surface)) {
            x11::hear_focus_changes(surface.window, true);
            surface.focus_withheld = false;
        }
    }
    if (!locked) {
        uncover_other_monitors();
        m_input_held = false;
        m_input_wanted_since.reset();
        m_focus_watch.reset();
        return;
    }
    if (m_focus_watch == nullptr || m_focus_watched != locking_window()) {
        m_focus_watched = locking_window();
        m_focus_watch = std::make_unique<x11::FocusWatch>(m_focus_watched);
    }
    if (m_black_monitors.empty() && !locking_in_overlay()) {
        cover_other_monitors();
    }
    keep_locked();
}

// Before the window is mapped, so that it is never shown below another program's window.
void SdlDesktop::enter_cover(NativeSurface& surface)
{
    if (surface.in_overlay && !surface.overlay_entered) {
        surface.overlay_entered = x11::enter_overlay(surface.window);
    }
    x11::watch_stacking(surface.window, true);
}

void SdlDesktop::leave_cover(NativeSurface& surface)
{
    x11::watch_stacking(surface.window, false);
    if (surface.overlay_entered) {
        SDL_HideWindow(surface.window);
        x11::leave_overlay(surface.window);
        surface.overlay_entered = false;
    }
}

bool SdlDesktop::locking_in_overlay() const
{
    for (const auto& [id, surface] : m_surfaces) {
        if (is_locking(surface) && surface.overlay_entered) {
            return true;
        }
    }
    return false;
}

void SdlDesktop::retry_grab()
{
    if (time_to_grab_retry() == 0) {
        keep_locked();
    }
}

int SdlDesktop::time_to_grab_retry()
{
    if (m_input_held || locking_window() == nullptr) {
        return -1;
    }
    uint64_t due = m_last_lock_check + GRAB_RETRY_MS;
    uint64_t now = now_ms();
    return due <= now ? 0 : static_cast<int>(due - now);
}

// Another program took the focus, or a grab, or let one go: the lock takes back what it can.
void SdlDesktop::hear_focus_watch()
{
    if (m_focus_watch != nullptr && m_focus_watch->take_changes() && locking_window() != nullptr) {
        keep_locked();
    }
}

void SdlDesktop::keep_locked()
{
    m_last_lock_check = now_ms();
    for (auto& [id, surface] : m_surfaces) {
        if (is_locking(surface) && surface.presented) {
            take_input(surface);
        }
    }
    stay_on_top();
}

void SdlDesktop::take_input(NativeSurface& surface)
{
    m_input_held = x11::grab_input(surface.window);
    withhold_focus_changes(surface);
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
// itself and its black monitors over what did.
void SdlDesktop::stay_on_top()
{
    std::vector<SDL_Window*> own = own_windows();
    for (auto& [id, surface] : m_surfaces) {
        if (!is_locking(surface) || !surface.presented || surface.overlay_entered) {
            continue;
        }
        bool raised = x11::keep_above_others(surface.window, own);
        for (SDL_Window* monitor : m_black_monitors) {
            raised = x11::keep_above_others(monitor, own) || raised;
        }
        if (raised) {
            raise_with_owned(id);
        }
    }
}

void SdlDesktop::hear_stacking(const SDL_SysWMmsg& message)
{
    const NativeSurface* lock = locking_surface();
    if (lock == nullptr) {
        return;
    }
    switch (x11::news_of(message, lock->window, lock->mapped_at)) {
        case x11::StackingNews::ScreenResized:
            follow_screen();
            return;
        case x11::StackingNews::WindowAbove:
            stay_on_top();
            return;
        case x11::StackingNews::InputMayBeLost:
            keep_locked();
            return;
        case x11::StackingNews::Nothing:
            return;
        case x11::StackingNews::WindowTaken:
            end_taken_lock(lock->window, m_input_must_be_held);
    }
}

// The X screen grew, shrank or changed its monitors: the lock covers the whole of it again,
// and the platform's screen, whose size stays, is shown on the first monitor between black bars.
void SdlDesktop::follow_screen()
{
    SDL_Window* any = locking_window();
    if (any == nullptr && !m_surfaces.empty()) {
        any = m_surfaces.begin()->second.window;
    }
    backend::Rect screen = x11::whole_screen(any);
    if (screen.width <= 0 || screen.height <= 0) {
        return;
    }
    m_x_screen = screen;
    m_display = x11::first_monitor(any);
    m_scale = ScreenScale(m_display, m_screen);
    m_cursor_image.clear();
    // Each window's framebuffer no longer holds its image where it now stands: the platform
    // presents the whole of it again.
    for (auto& [id, surface] : m_surfaces) {
        place_window(surface);
        m_presenter.make_stale(id);
        backend::Event expose;
        expose.type = backend::EventType::Expose;
        expose.surface = id;
        m_pending.push_back(expose);
    }
    if (!m_black_monitors.empty()) {
        uncover_other_monitors();
        cover_other_monitors();
    }
    // Windows moved and made anew: the grab and the stacking are checked once more.
    if (locking_window() != nullptr) {
        keep_locked();
    }
}

// Once SDL counts a locking window as focused it need hear no more of the focus: the grab keeps
// the keys, and SDL would let the grab go when another program takes the focus. A window
// manager keeps the focus on a full-screen window it manages, and is left to do so.
void SdlDesktop::withhold_focus_changes(NativeSurface& surface)
{
    if (surface.focus_withheld || !surface.presented || !is_locking(surface) ||
        SDL_GetKeyboardFocus() != surface.window) {
        return;
    }
    // Asked last: the question is a round trip to the X server.
    if (!surface.overlay_entered && x11::has_window_manager(surface.window)) {
        return;
    }
    x11::hear_focus_changes(surface.window, false);
    surface.focus_withheld = true;
}

void SdlDesktop::cover_other_monitors()
{
    int displays = SDL_GetNumVideoDisplays();
    for (int display = 1; display < displays; ++display) {
        if (SDL_Window* window = black_window_on(display)) {
            m_black_monitors.push_back(window);
        }
    }
}

void SdlDesktop::uncover_other_monitors()
{
    for (SDL_Window* window : m_black_monitors) {
        SDL_DestroyWindow(window);
    }
    m_black_monitors.clear();
}

std::vector<SDL_Window*> SdlDesktop::own_windows() const
{
    std::vector<SDL_Window*> own(m_black_monitors);
    for (const auto& [id, surface] : m_surfaces) {
        own.push_back(surface.window);
    }
    return own;
}

}  // namespace sdl_backend
