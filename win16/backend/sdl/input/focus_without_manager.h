// The input focus on a desktop without a window manager: there nobody answers SDL's request to
// activate a window, so the keyboard would stay nowhere once one of our windows closes. The
// backend gives the focus itself to the window the platform raises, and to a window clicked.
// With a window manager it owns the focus and none of this is done.
#pragma once

#include <SDL.h>

namespace sdl_backend {

class FocusWithoutManager {
public:
    // The window was raised: it gets the focus, now or once it is mapped.
    void want(SDL_Window* window);
    // Gives the focus to the window that wants it, once the window is mapped; cheap while no
    // window waits for it.
    void give_wanted();
    // The window is hidden or gone: it no longer waits for the focus.
    void forget(SDL_Window* window);
    // A click in the window, one of a surface's own.
    void clicked(SDL_Window* window) const;

private:
    SDL_Window* m_wanted = nullptr;
};

}  // namespace sdl_backend
