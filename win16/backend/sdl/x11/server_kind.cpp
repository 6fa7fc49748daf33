// Tells XWayland from other X servers by its extension or by the names of its outputs.
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <cstring>

#include "sdl_backend/x_server_kind.h"

namespace sdl_backend {
namespace {

// Asks the default display two questions over a short-lived connection of its own: first for the
// extension, then, only when that is absent, for the names of the RandR outputs. Either one
// suffices for a yes, and a display that cannot be opened counts as no.
constexpr const char* XWAYLAND_EXTENSION = "XWAYLAND";
constexpr const char* XWAYLAND_OUTPUT_PREFIX = "XWAYLAND";

bool has_xwayland_extension(Display* display)
{
    int opcode = 0;
    int event = 0;
    int error = 0;
    return XQueryExtension(display, XWAYLAND_EXTENSION, &opcode, &event, &error) == True;
}

bool has_xwayland_output(Display* display)
{
    int event = 0;
    int error = 0;
    if (!XRRQueryExtension(display, &event, &error)) {
        return false;
    }
    // The Current variant returns what the server already knows instead of making it probe the
    // hardware again, which can be slow.
    XRRScreenResources* resources =
        XRRGetScreenResourcesCurrent(display, DefaultRootWindow(display));
    if (resources == nullptr) {
        return false;
    }
    bool found = false;
    for (int i = 0; i < resources->noutput && !found; ++i) {
        XRROutputInfo* output = XRRGetOutputInfo(display, resources, resources->outputs[i]);
        if (output == nullptr) {
            continue;
        }
        // Only the prefix is compared, so XWAYLAND0 and XWAYLAND1 both match; a match ends the
        // loop through its condition, after this output's record is freed.
        found = output->name != nullptr && std::strncmp(output->name, XWAYLAND_OUTPUT_PREFIX,
                                                        std::strlen(XWAYLAND_OUTPUT_PREFIX)) == 0;
        XRRFreeOutputInfo(output);
    }
    XRRFreeScreenResources(resources);
    return found;
}

}  // namespace

bool x_server_is_xwayland()
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return false;
    }
    const bool xwayland = has_xwayland_extension(display) || has_xwayland_output(display);
    XCloseDisplay(display);
    return xwayland;
}

}  // namespace sdl_backend
