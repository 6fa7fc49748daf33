// The test's desktop window, on an Xlib connection of its own.
#include "desktop_window.h"

#include <X11/Xlib.h>

namespace real_display {

// Puts a window of one colour on the display over a separate X connection and counts the key
// presses that arrive there. The constructor stores the connection only once the window is mapped
// and has the focus, so ready() tells whether that point was reached, and keys_heard() needs it to
// be true. Closing the connection also removes the window.
struct DesktopWindow::Connection {
    Display* display = nullptr;
    Window window = 0;
};

DesktopWindow::DesktopWindow(int width, int height, uint32_t colour)
    : m_connection(std::make_unique<Connection>())
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return;
    }
    XSetWindowAttributes attributes{};
    attributes.background_pixel = colour;
    attributes.override_redirect = True;
    attributes.event_mask = KeyPressMask | StructureNotifyMask;
    Window window = XCreateWindow(display, DefaultRootWindow(display), 0, 0, width, height, 0,
                                  CopyFromParent, InputOutput, CopyFromParent,
                                  CWBackPixel | CWOverrideRedirect | CWEventMask, &attributes);
    XMapRaised(display, window);
    XEvent mapped;
    // Waits for the server to report the map, since focusing a window that is not yet viewable is
    // a BadMatch error.
    XWindowEvent(display, window, StructureNotifyMask, &mapped);
    XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
    XSync(display, False);
    m_connection->display = display;
    m_connection->window = window;
}

DesktopWindow::~DesktopWindow()
{
    if (m_connection->display != nullptr) {
        XCloseDisplay(m_connection->display);
    }
}

bool DesktopWindow::ready() const
{
    return m_connection->display != nullptr;
}

int DesktopWindow::keys_heard()
{
    Display* display = m_connection->display;
    // Brings in events the server has already sent, so the loop below counts them without
    // blocking.
    XSync(display, False);
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        m_keys += event.type == KeyPress ? 1 : 0;
    }
    return m_keys;
}

}  // namespace real_display
