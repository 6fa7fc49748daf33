// The tests' own X client for the window a display mode draws in.
#include "host_client.h"

#include <X11/Xlib.h>

#include <cstdio>

namespace real_display {

// Holds one X connection through which the tests create, change and list windows and try grabs.
// Requests that alter something end in XSync, so the server has handled them before the caller
// goes on to look at the screen or another client. The other methods need ready() to be true, and
// closing the connection destroys the windows made here.
HostClient::HostClient(const std::string& display) : m_display(XOpenDisplay(display.c_str())) {}

HostClient::~HostClient()
{
    if (m_display != nullptr) XCloseDisplay(m_display);
}

HostClient::WindowId HostClient::root() const
{
    return DefaultRootWindow(m_display);
}

HostClient::WindowId HostClient::make_window(int x, int y, int width, int height)
{
    Window window = XCreateSimpleWindow(m_display, root(), x, y, static_cast<unsigned>(width),
                                        static_cast<unsigned>(height), 0, 0, 0);
    XMapWindow(m_display, window);
    // The id may go to another process next, so the window has to exist on the server by then.
    XSync(m_display, False);
    return window;
}

void HostClient::resize(WindowId window, int width, int height)
{
    XResizeWindow(m_display, window, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XSync(m_display, False);
}

void HostClient::destroy(WindowId window)
{
    XDestroyWindow(m_display, window);
    XSync(m_display, False);
}

std::vector<HostClient::TopLevel> HostClient::mapped_top_levels() const
{
    Window root_of = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    std::vector<TopLevel> mapped;
    // The children come in stacking order, lowest first, and the result keeps that order.
    if (XQueryTree(m_display, root(), &root_of, &parent, &children, &count) == 0) return mapped;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(m_display, children[i], &attributes) == 0 ||
            attributes.map_state == IsUnmapped)
            continue;
        // Stays null for a window without a name, which then gets an empty string.
        char* name = nullptr;
        XFetchName(m_display, children[i], &name);
        mapped.push_back({children[i], attributes.width, attributes.height, name ? name : ""});
        if (name != nullptr) XFree(name);
    }
    if (children != nullptr) XFree(children);
    return mapped;
}

bool HostClient::can_grab() const
{
    // A grab fails while another client holds that device. Both are tried even if the first fails,
    // and releasing one that was not obtained does nothing.
    bool keyboard = XGrabKeyboard(m_display, root(), False, GrabModeAsync, GrabModeAsync,
                                  CurrentTime) == GrabSuccess;
    bool pointer = XGrabPointer(m_display, root(), False, ButtonPressMask, GrabModeAsync,
                                GrabModeAsync, None, None, CurrentTime) == GrabSuccess;
    XUngrabKeyboard(m_display, CurrentTime);
    XUngrabPointer(m_display, CurrentTime);
    XSync(m_display, False);
    return keyboard && pointer;
}

std::string hexadecimal(HostClient::WindowId window)
{
    char text[32];
    // Window 4194305, for example, becomes "0x400001".
    std::snprintf(text, sizeof text, "0x%lx", window);
    return text;
}

}  // namespace real_display
