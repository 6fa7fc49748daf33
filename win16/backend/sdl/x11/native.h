// The X11 display and window behind an SDL window, for the files that talk X11 themselves.
#pragma once

#include <SDL.h>
#include <SDL_syswm.h>

namespace sdl_backend::x11 {

struct NativeWindow {
    Display* display = nullptr;
    Window window = 0;
};

// Empty (a null display) when the window is null or not an X11 window.
NativeWindow native_of(SDL_Window* window);

}  // namespace sdl_backend::x11
