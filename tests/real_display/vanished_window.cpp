// Kept apart from the tests: Xlib's macros would clash with the backend's names.
#include "vanished_window.h"

#include <X11/Xlib.h>

namespace real_display {

bool ask_about_a_vanished_window(const std::string& display_name)
{
    Display* display = XOpenDisplay(display_name.c_str());
    if (display == nullptr) {
        return false;
    }
    Window gone = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
    XDestroyWindow(display, gone);
    XWindowAttributes attributes;
    bool failed = XGetWindowAttributes(display, gone, &attributes) == 0;
    XCloseDisplay(display);
    return failed;
}

}  // namespace real_display
