// Giving the focus where no window manager does: to the window raised last once it is mapped,
// and to a window clicked that does not have it.
#include "input/focus_without_manager.h"

#include "x11/window.h"

namespace sdl_backend {

void FocusWithoutManager::want(SDL_Window* window)
{
    if (x11::has_window_manager(window)) {
        return;
    }
    m_wanted = window;
    give_wanted();
}

// A window just shown is mapped a little later; until then the focus waits for it.
void FocusWithoutManager::give_wanted()
{
    if (m_wanted != nullptr && x11::give_focus(m_wanted)) {
        m_wanted = nullptr;
    }
}

void FocusWithoutManager::forget(SDL_Window* window)
{
    if (m_wanted == window) {
        m_wanted = nullptr;
    }
}

void FocusWithoutManager::clicked(SDL_Window* window) const
{
    if (window == nullptr || x11::has_window_manager(window) || x11::focus_is_on({window})) {
        return;
    }
    x11::give_focus(window);
}

}  // namespace sdl_backend
