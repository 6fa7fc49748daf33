// Filling part of a window on the X server: one small request in place of the part's pixels,
// which the server would otherwise take from shared memory while we wait for it.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace sdl_backend::x11 {

// Fills the rectangle (window coordinates) with the X pixel value and sends the request on its
// way without waiting for it; false when the window is not an X11 window.
bool fill_rectangle(SDL_Window* window, const SDL_Rect& rect, uint32_t pixel);

}  // namespace sdl_backend::x11
