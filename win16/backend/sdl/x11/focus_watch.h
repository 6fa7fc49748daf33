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

    enum class News {
        Nothing,
        // The focus moved (another program set it, or a window manager): a keyboard grab
        // held stays held through that.
        Moved,
        // A grab began or ended on the way (mode NotifyGrab or NotifyUngrab): one of ours may
        // have been let go, or another program's taken.
        GrabChanged,
    };

    // The connection to sleep on; -1 without one.
    int fd() const;
    // Takes the events the connection has read or has waiting: the weightiest news of them.
    News take_changes();

private:
    ::_XDisplay* m_display = nullptr;
};

}  // namespace sdl_backend::x11
