// Kept apart from the tests: Xlib's macros would clash with the backend's names.
#include "x_intruders.h"

#include <X11/Xlib.h>
#include <poll.h>
#include <unistd.h>

namespace real_display {

// Both lasting intruders live in a forked child with its own X connection, and the caller has to
// end that child by its pid, since its loop does not finish. The raiser's pid comes back at once,
// perhaps before its window is up, while the grabber first reports through a pipe. The other two
// functions connect, act and disconnect inside the calling process.
pid_t start_raising_window(const std::string& display_name, uint32_t colour, int x, int y,
                           int width, int height)
{
    pid_t pid = fork();
    if (pid != 0) {
        return pid;
    }
    Display* display = XOpenDisplay(display_name.c_str());
    if (display == nullptr) {
        _exit(1);
    }
    XSetWindowAttributes attributes{};
    // The window manager leaves an override-redirect window alone, so it stands exactly at x, y
    // and is not restacked.
    attributes.override_redirect = True;
    attributes.background_pixel = colour;
    Window window =
        XCreateWindow(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(width),
                      static_cast<unsigned>(height), 0, CopyFromParent, InputOutput, CopyFromParent,
                      CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(display, window);
    for (;;) {
        XRaiseWindow(display, window);
        XFlush(display);
        usleep(5 * 1000);
    }
}

pid_t start_keyboard_grabber(const std::string& display_name)
{
    int fds[2];
    if (pipe(fds) != 0) {
        return 0;
    }
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        Display* display = XOpenDisplay(display_name.c_str());
        if (display == nullptr ||
            XGrabKeyboard(display, DefaultRootWindow(display), False, GrabModeAsync, GrabModeAsync,
                          CurrentTime) != GrabSuccess) {
            _exit(1);
        }
        XSync(display, False);
        char held = 1;
        if (write(fds[1], &held, 1) != 1) {
            _exit(1);
        }
        // The keys typed come here, and are dropped.
        for (;;) {
            XEvent event;
            XNextEvent(display, &event);
        }
    }
    // With the parent's write end closed, a child that exits early leaves the pipe at end of file:
    // poll wakes, read gives 0 and the result is 0 without the full 10 second wait.
    close(fds[1]);
    pollfd ready{fds[0], POLLIN, 0};
    char held = 0;
    bool grabbed = poll(&ready, 1, 10000) == 1 && read(fds[0], &held, 1) == 1;
    close(fds[0]);
    return grabbed ? pid : 0;
}

void expose_window(const std::string& display_name, unsigned long window)
{
    Display* display = XOpenDisplay(display_name.c_str());
    if (display == nullptr) {
        return;
    }
    // Zero width and height reach to the window's far edges; True asks for the Expose event.
    XClearArea(display, window, 0, 0, 0, 0, True);
    XSync(display, False);
    XCloseDisplay(display);
}

bool keyboard_grabbed_elsewhere(const std::string& display_name)
{
    Display* display = XOpenDisplay(display_name.c_str());
    if (display == nullptr) {
        return false;
    }
    int result = XGrabKeyboard(display, DefaultRootWindow(display), False, GrabModeAsync,
                               GrabModeAsync, CurrentTime);
    // Gives back the grab that the probe itself gets when the keyboard was free.
    XUngrabKeyboard(display, CurrentTime);
    XCloseDisplay(display);
    return result == AlreadyGrabbed;
}

}  // namespace real_display
