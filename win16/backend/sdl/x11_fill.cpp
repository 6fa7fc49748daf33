#include "x11_fill.h"

#include "x11_native.h"

namespace sdl_backend::x11 {

bool fill_rectangle(SDL_Window* window, const SDL_Rect& rect, uint32_t pixel)
{
    NativeWindow native = native_of(window);
    if (native.display == nullptr) {
        return false;
    }
    GC gc = XCreateGC(native.display, native.window, 0, nullptr);
    XSetForeground(native.display, gc, pixel);
    XFillRectangle(native.display, native.window, gc, rect.x, rect.y,
                   static_cast<unsigned>(rect.w), static_cast<unsigned>(rect.h));
    XFreeGC(native.display, gc);
    // Requests that follow on SDL's connection, the next image among them, come after it.
    XFlush(native.display);
    return true;
}

}  // namespace sdl_backend::x11
