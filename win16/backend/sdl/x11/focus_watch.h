// The focus changes of a locking window, heard on an X connection of the lock's own. SDL must
// not hear them (it lets every grab go when its window's focus changes), yet they are what tells
// the lock that another program took the focus, took a grab (a focus change in grab mode) or
// let one go: the lock answers them instead of looking every few milliseconds.
#pragma once

#include <SDL.h>

// Xlib's connection, named here so that only the source includes Xlib.
struct _XDisplay;

namespace sdl_backend::x11 {

class FocusWatch {
public:
    // Watches the window's focus; watches nothing when its display cannot be opened again.
    explicit FocusWatch(SDL_Window* window);
    ~FocusWatch();
    FocusWatch(const FocusWatch&) = delete;
    FocusWatch& operator=(const FocusWatch&) = delete;

    // The connection to sleep on; -1 without one.
    int fd() const;
    // Takes what the connection has read; true when the window's focus changed meanwhile.
    bool take_changes();

private:
    ::_XDisplay* m_display = nullptr;
};

}  // namespace sdl_backend::x11
