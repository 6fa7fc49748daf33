// Starting SDL's video on the X display of $DISPLAY, for a backend of our own windows and for
// one that draws in another program's window alike.
#pragma once

namespace sdl_backend {

// SDL's hints, its X11 driver only (another driver would show the screen nowhere a person
// sees it), the survival of vanished windows, the end of the process when its connection to
// the X server is lost, and the termination signals. False, with SDL's reason logged, when the
// display cannot be opened.
bool start_video();
// Stops SDL's video, and SDL itself once no other subsystem of it runs.
void stop_video();

}  // namespace sdl_backend
