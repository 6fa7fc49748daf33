// A black window on each monitor beside the locking window. It stands where the monitor is,
// above other windows, and is not made full screen: SDL's full screen is that of SDL's own
// display, which may hold several monitors of one output.
#include "lock/monitor_windows.h"

#include "present/presenter.h"

namespace sdl_backend {
namespace {

SDL_Window* black_window_on(const backend::Rect& monitor)
{
    SDL_Window* window = SDL_CreateWindow(
        "", monitor.x, monitor.y, monitor.width, monitor.height,
        SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR);
    if (window == nullptr) {
        return nullptr;
    }
    Presenter::fill_window(window, {monitor.width, monitor.height}, 0x000000);
    return window;
}

}  // namespace

void MonitorWindows::cover(const std::vector<backend::Rect>& monitors)
{
    for (const backend::Rect& monitor : monitors) {
        if (SDL_Window* window = black_window_on(monitor)) {
            m_covering.push_back({window, monitor});
        }
    }
}

void MonitorWindows::uncover()
{
    for (const Covering& covering : m_covering) {
        SDL_DestroyWindow(covering.window);
    }
    m_covering.clear();
}

bool MonitorWindows::holds(Uint32 window_id) const
{
    for (const Covering& covering : m_covering) {
        if (SDL_GetWindowID(covering.window) == window_id) {
            return true;
        }
    }
    return false;
}

std::vector<SDL_Window*> MonitorWindows::windows() const
{
    std::vector<SDL_Window*> windows;
    for (const Covering& covering : m_covering) {
        windows.push_back(covering.window);
    }
    return windows;
}

}  // namespace sdl_backend
