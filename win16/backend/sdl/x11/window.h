// What SDL does not do for us on X11, done on the native window behind an SDL window: a
// keyboard and pointer grab that holds without the input focus (SDL's own grab only works while
// its window has the focus, which a desktop without a window manager never gives), staying
// above other programs' windows, and the owner hint for the window manager.
#pragma once

#include <SDL.h>

#include <vector>

namespace sdl_backend::x11 {

// Lets a request about a window that no longer exists fail quietly instead of ending the
// process; every other X error goes to the handler that was there before.
void survive_vanished_windows();

// Grabs keyboard and pointer for the window and, with take_focus, gives it the input focus;
// false when another program holds a grab or the window is not viewable yet. Grabbing again
// while holding the grab changes nothing, so callers repeat it to take a grab back that was
// lost.
bool grab_input(SDL_Window* window, bool take_focus);
void release_input(SDL_Window* window);

// Raises the window when a window of another program stands above it. Only on a desktop
// without a reparenting window manager; one that has one keeps an above-state window on top.
// Returns whether it raised it.
bool keep_above_others(SDL_Window* window, const std::vector<SDL_Window*>& ours);

// Whether SDL hears of the window's gaining and losing the input focus and of the pointer
// crossing into it and out. SDL lets every grab go whenever its window's focus changes or the
// pointer enters it, and waits for the server to have done it, so a program that takes the
// focus from a locked screen would get the keys typed before the grab is taken again; and where
// a grab itself moves the focus or the pointer into the window (XWayland, whose pointer is often
// on no X window), taking it again would only make SDL let it go again.
void hear_focus_and_crossings(SDL_Window* window, bool hear);

// Whether a window manager of the desktop standards manages the window's display.
bool has_window_manager(SDL_Window* window);

// Gives the window the input focus, which on a desktop without a window manager nobody else
// does; false while the window is not viewable yet.
bool give_focus(SDL_Window* window);

// Whether the desktop's keyboard focus is on one of our windows.
bool focus_is_on(const std::vector<SDL_Window*>& ours);

// Tells the window manager that the window belongs to its owner, so it is kept above it.
void set_owner(SDL_Window* window, SDL_Window* owner);

// The serial number that the next request about the window will have, 0 for no X11 window.
unsigned long next_request(SDL_Window* window);
// Whether the X window behind the SDL window still exists.
bool window_exists(SDL_Window* window);

// Where the pointer stands on the desktop, asked of the X server: SDL holds the positions it
// tells of inside the window they are told for. False when it cannot be asked.
bool pointer_on_desktop(SDL_Window* window, int& x, int& y);

// The X connection behind SDL's windows, to sleep on; -1 when the window is no X11 window.
int connection_fd(SDL_Window* window);
// Whether Xlib already holds X events read from the connection (our own requests read what
// arrived before their replies), which a sleep on the connection would not see; asks the
// kernel nothing.
bool events_queued(SDL_Window* window);
// Sends the requests still buffered (and reads what has arrived meanwhile).
void flush(SDL_Window* window);

}  // namespace sdl_backend::x11
