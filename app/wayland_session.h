// Whether the program runs in a Wayland session, from the environment alone. There an X11
// program draws on the X server that the compositor runs for X11 programs (XWayland), whose
// grabs hold only against other X11 programs: a saver cannot lock such a session, and the
// desktop's own locker must.
#pragma once

namespace startup {

// Whether $WAYLAND_DISPLAY (not empty) or $XDG_SESSION_TYPE ("wayland", in any case) says so;
// the values are null when unset.
bool environment_says_wayland(const char* wayland_display, const char* session_type);

// The line a protected saver says on standard error as it declines to start there.
extern const char* const WAYLAND_LOCK_REFUSAL;

}  // namespace startup
