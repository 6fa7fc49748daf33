// A shown full-screen surface locks the desktop: it holds keyboard and pointer, stays above
// every other program's window, and every other monitor is covered in black beside it.
#include "sdl_desktop.h"
#include "x11_window.h"

namespace sdl_backend {
namespace {

// How often the grab and the stacking are checked again while waiting for events.
constexpr uint64_t LOCK_CHECK_MS = 200;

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
    if (SDL_Surface* pixels = SDL_GetWindowSurface(window)) {
        SDL_FillRect(pixels, nullptr, SDL_MapRGB(pixels->format, 0, 0, 0));
        SDL_UpdateWindowSurface(window);
    }
    return window;
}

}  // namespace

bool SdlDesktop::is_locking(const NativeSurface& surface) const
{
    return surface.request.full_screen && surface.visible;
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
        return;
    }
    if (m_black_monitors.empty()) {
        cover_other_monitors();
    }
    keep_locked();
}

void SdlDesktop::check_lock()
{
    if (now_ms() - m_last_lock_check < LOCK_CHECK_MS) {
        return;
    }
    for (const auto& [id, surface] : m_surfaces) {
        if (is_locking(surface)) {
            keep_locked();
            return;
        }
    }
}

void SdlDesktop::keep_locked()
{
    m_last_lock_check = now_ms();
    std::vector<SDL_Window*> own = own_windows();
    for (auto& [id, surface] : m_surfaces) {
        if (!is_locking(surface) || !surface.presented) {
            continue;
        }
        x11::grab_input(surface.window);
        withhold_focus_changes(surface);
        bool raised = x11::keep_above_others(surface.window, own);
        for (SDL_Window* monitor : m_black_monitors) {
            raised = x11::keep_above_others(monitor, own) || raised;
        }
        if (raised) {
            raise_with_owned(id);
        }
    }
}

// Once SDL counts a locking window as focused it need hear no more of the focus: the grab keeps
// the keys, and SDL would let the grab go when another program takes the focus. A window
// manager keeps the focus on the full-screen window itself, and is left to do so.
void SdlDesktop::withhold_focus_changes(NativeSurface& surface)
{
    if (surface.focus_withheld || !surface.presented || !is_locking(surface) ||
        SDL_GetKeyboardFocus() != surface.window || x11::has_window_manager(surface.window)) {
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
