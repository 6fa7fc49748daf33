// The start of SDL's video subsystem with the hints both of our backends need, and its stop.
#include "video_start.h"

#include <SDL.h>
#include <backend/backend.h>

#include "wait/termination_signals.h"
#include "x11/connection.h"
#include "x11/window.h"

namespace sdl_backend {
namespace {

// Hints that must be set before the video subsystem starts.
void set_hints()
{
    // A bad $DISPLAY must fail here, not start the offscreen or Wayland driver unseen.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    // The desktop's own screen saver may start while we run; SDL would keep it off.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // A full-screen window that loses the focus stays where it is.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // We count SIGTERM and SIGINT ourselves, and no window manager's close ends the process.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // A plain framebuffer: SDL then keeps the X window it made, and the grab on it holds.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

}  // namespace

bool start_video()
{
    // Asked before SDL starts, since SDL's start on a display that fails leaves its desktop-bus
    // connection behind.
    if (!x11::display_opens()) {
        return false;
    }
    set_hints();
    // Before SDL starts: its own handler passes errors on to the one it found, and it puts that
    // one back before it closes its connections, when late errors still arrive.
    x11::survive_vanished_windows();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        SDL_Log("the display cannot be opened: %s", SDL_GetError());
        return false;
    }
    // After SDL's start, so that no handler of SDL's comes after ours.
    x11::end_when_connection_lost(backend::EXIT_DISPLAY_LOST);
    watch_termination_signals();
    return true;
}

void stop_video()
{
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // SDL's own helpers (its desktop-bus connection) end with its last subsystem.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) {
        SDL_Quit();
    }
}

}  // namespace sdl_backend
