// Kept apart from the tests: Xlib's macros would clash with the backend's names.
#include "window_attacks.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xcomposite.h>
#include <poll.h>
#include <unistd.h>

namespace real_display {
namespace {

bool s_failed = false;

int note_error(Display*, XErrorEvent*)
{
    s_failed = true;
    return 0;
}

bool named(Display* display, Window window, const std::string& name)
{
    char* title = nullptr;
    const bool same = XFetchName(display, window, &title) && title != nullptr && name == title;
    if (title != nullptr) {
        XFree(title);
    }
    return same;
}

}  // namespace

unsigned long top_overlay_window_but(const std::string& display_name, const std::string& name)
{
    Display* display = XOpenDisplay(display_name.c_str());
    if (display == nullptr) {
        return 0;
    }
    Window root = DefaultRootWindow(display);
    Window overlay = XCompositeGetOverlayWindow(display, root);
    Window found = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (overlay != None && XQueryTree(display, overlay, &root, &parent, &children, &count) != 0) {
        // The children come bottom first.
        for (unsigned i = count; i-- > 0 && found == 0;) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(display, children[i], &attributes) != 0 &&
                attributes.map_state == IsViewable && !named(display, children[i], name)) {
                found = children[i];
            }
        }
        if (children != nullptr) {
            XFree(children);
        }
    }
    XCompositeReleaseOverlayWindow(display, DefaultRootWindow(display));
    XCloseDisplay(display);
    return found;
}

bool attack_window(const std::string& display_name, unsigned long window, WindowAttack attack)
{
    Display* display = XOpenDisplay(display_name.c_str());
    if (display == nullptr) {
        return false;
    }
    s_failed = false;
    XErrorHandler before = XSetErrorHandler(note_error);
    switch (attack) {
        case WindowAttack::Unmap:
            XUnmapWindow(display, window);
            break;
        case WindowAttack::Destroy:
            XDestroyWindow(display, window);
            break;
        case WindowAttack::KillClient:
            XKillClient(display, window);
            break;
    }
    XSync(display, False);
    XSetErrorHandler(before);
    XCloseDisplay(display);
    return !s_failed;
}

pid_t start_window_fighting_for_the_top(const std::string& display_name, uint32_t colour, int x,
                                        int y, int width, int height)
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
    attributes.override_redirect = True;
    attributes.background_pixel = colour;
    attributes.event_mask = VisibilityChangeMask;
    Window window =
        XCreateWindow(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(width),
                      static_cast<unsigned>(height), 0, CopyFromParent, InputOutput, CopyFromParent,
                      CWOverrideRedirect | CWBackPixel | CWEventMask, &attributes);
    XMapRaised(display, window);
    XFlush(display);
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    for (;;) {
        poll(&connection, 1, 5);
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
        }
        XRaiseWindow(display, window);
        XFlush(display);
    }
}

}  // namespace real_display
