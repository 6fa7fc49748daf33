// Making and mapping the benchmark's host window, and waiting until the server has mapped it.
#include "support/host_window.h"

#include <X11/Xlib.h>

namespace bench_support {

// The first call opens the connection and later calls reuse it, even a failed one, so after one
// failure each call returns nothing.
std::optional<uint32_t> make_host_window()
{
    static Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return std::nullopt;
    }
    int screen = DefaultScreen(display);
    Window window =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0,
                            static_cast<unsigned>(DisplayWidth(display, screen)),
                            static_cast<unsigned>(DisplayHeight(display, screen)), 0, 0, 0);
    // Selected before mapping: otherwise MapNotify would not be reported and the loop below would
    // wait forever.
    XSelectInput(display, window, StructureNotifyMask);
    XMapWindow(display, window);
    XEvent event;
    do {
        XNextEvent(display, &event);
    } while (event.type != MapNotify);
    // Nothing reads this connection after the return, so further structure events would only queue
    // up.
    XSelectInput(display, window, NoEventMask);
    XSync(display, False);
    return static_cast<uint32_t>(window);
}

}  // namespace bench_support
