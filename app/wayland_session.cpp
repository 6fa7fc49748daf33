// The environment's word on the session, and what a protected saver says in a Wayland one.
#include "wayland_session.h"

#include <strings.h>

namespace startup {

const char* const WAYLAND_LOCK_REFUSAL =
    "an X11 program cannot lock a Wayland session, so the protected saver does not start: lock "
    "with your desktop's own locker, and run the saver as a display mode under it where it can "
    "run one (-root or -window-id)";

bool environment_says_wayland(const char* wayland_display, const char* session_type)
{
    const bool wayland_display_set = wayland_display && *wayland_display;
    return wayland_display_set || (session_type && strcasecmp(session_type, "wayland") == 0);
}

}  // namespace startup
