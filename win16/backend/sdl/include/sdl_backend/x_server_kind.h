// What kind of X server the display of $DISPLAY is, asked before anything is shown on it: an X
// server that a Wayland compositor runs for its X11 programs (XWayland) grants grabs only among
// those programs, so a lock taken there holds nothing of the session.
#pragma once

namespace sdl_backend {

// Whether the X server of $DISPLAY is XWayland: it has the XWAYLAND extension (XWayland 23.1
// and later), or its RandR outputs are named XWAYLAND<n> (every XWayland). False when the
// display cannot be opened.
bool x_server_is_xwayland();

}  // namespace sdl_backend
