// Where a locking window stands in the X server: inside the composite extension's overlay
// window, which no other program's window (override-redirect ones included) comes above, and
// always as large as the whole X screen (x11/monitors.h follows its size). Where the server
// has no overlay window the window stays a child of the root, and the X events that tell of
// another window mapped or raised above it are what it answers by raising itself.
#pragma once

#include <SDL.h>

// Xlib's names would clash with the backend's (Expose), so only the files that talk X11
// include SDL_syswm.h.
struct SDL_SysWMmsg;

namespace sdl_backend::x11 {

// Whether the server offers the composite extension's overlay window.
bool has_overlay(SDL_Window* window);

// Moves the (not yet mapped) window into the overlay window, which is mapped above everything
// while any client holds it; false when the server has none.
bool enter_overlay(SDL_Window* window);
// Gives the window back to the root and lets the overlay window go, uncovering the screen.
void leave_overlay(SDL_Window* window);

// Whether the X events about the root's children and the window's visibility reach us, as
// SDL's window-manager events.
void watch_stacking(SDL_Window* window, bool watch);

enum class StackingNews {
    Nothing,
    WindowAbove,     // another window was mapped, moved in the stacking, or covers ours
    InputMayBeLost,  // the window was mapped or the pointer entered it: SDL lets go of the grab
    WindowTaken,     // another program unmapped or destroyed the window
};

// What an X event delivered as SDL's window-manager event means to a locking window, which our
// request of serial mapped_at mapped.
StackingNews news_of(const SDL_SysWMmsg& message, SDL_Window* window, unsigned long mapped_at);

}  // namespace sdl_backend::x11
