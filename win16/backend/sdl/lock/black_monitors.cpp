// A black window on each monitor but the first, full screen under a window manager.
#include "lock/black_monitors.h"

#include "present/presenter.h"
#include "x11/window.h"

namespace sdl_backend {
namespace {

// Returns null when the bounds or the window cannot be had; cover() then leaves that monitor out
// and goes on with the next.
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

}  // namespace

// Adds to the windows already held, so uncover() has to come before covering anew.
void BlackMonitors::cover()
{
    int displays = SDL_GetNumVideoDisplays();
    // Display 0 is left out, so with a single monitor nothing is made and covered() stays false.
    for (int display = 1; display < displays; ++display) {
        if (SDL_Window* window = black_window_on(display)) {
            m_windows.push_back(window);
        }
    }
}

void BlackMonitors::uncover()
{
    for (SDL_Window* window : m_windows) {
        SDL_DestroyWindow(window);
    }
    // Forgets the destroyed windows, so that a second call, or the destructor's, does not destroy
    // them again.
    m_windows.clear();
}

bool BlackMonitors::holds(Uint32 window_id) const
{
    for (SDL_Window* window : m_windows) {
        if (SDL_GetWindowID(window) == window_id) {
            return true;
        }
    }
    return false;
}

}  // namespace sdl_backend
