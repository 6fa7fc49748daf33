// Kept apart from the tests: Xlib's macros would clash with the backend's names.
#include "overlay_window.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xcomposite.h>

namespace real_display {

// Only direct children of the overlay window are looked at. A display that cannot be opened gives
// the same empty result as no match.
std::string overlay_window_named(const std::string& display_name, const std::string& name)
{
    Display* display = XOpenDisplay(display_name.c_str());
    if (display == nullptr) {
        return {};
    }
    Window root = DefaultRootWindow(display);
    Window overlay = XCompositeGetOverlayWindow(display, root);
    std::string found;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    // The children come in stacking order, bottom first, so of several matches the lowest wins.
    if (overlay != None && XQueryTree(display, overlay, &root, &parent, &children, &count) != 0) {
        for (unsigned i = 0; i < count && found.empty(); ++i) {
            // Reset for each child, so the XFree below never sees the previous title.
            char* title = nullptr;
            XWindowAttributes attributes;
            // IsViewable also needs every ancestor mapped, so this must run before the overlay
            // window is released.
            if (XGetWindowAttributes(display, children[i], &attributes) != 0 &&
                attributes.map_state == IsViewable && XFetchName(display, children[i], &title) &&
                title != nullptr && name == title) {
                found = std::to_string(children[i]);
            }
            if (title != nullptr) {
                XFree(title);
            }
        }
        // An overlay window without children leaves this null.
        if (children != nullptr) {
            XFree(children);
        }
    }
    XCompositeReleaseOverlayWindow(display, DefaultRootWindow(display));
    XCloseDisplay(display);
    return found;
}

}  // namespace real_display
