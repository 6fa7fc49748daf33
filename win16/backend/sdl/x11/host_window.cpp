// Opening, measuring and watching the window an embedded display mode draws in.
#include "x11/host_window.h"

#include <X11/Xlib.h>

#include <cstdio>

namespace sdl_backend::x11 {
namespace {

std::string hexadecimal(Window window)
{
    char text[32];
    std::snprintf(text, sizeof text, "0x%lx", static_cast<unsigned long>(window));
    return text;
}

}  // namespace

std::unique_ptr<HostWindow> HostWindow::open(std::optional<uint32_t> window, std::string& error)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        error = "the X display cannot be opened";
        return nullptr;
    }
    // An id of 0 is still an id here; only an absent value chooses the root window.
    Window host = window ? static_cast<Window>(*window) : DefaultRootWindow(display);
    // Selected before the size is read, so that no resize between the two goes unheard.
    XSelectInput(display, host, StructureNotifyMask | ExposureMask);
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, host, &attributes) == 0) {
        error = "the window " + hexadecimal(host) + " does not exist on this X display";
        XCloseDisplay(display);
        return nullptr;
    }
    // From here the HostWindow owns the connection and closes it in its destructor, so m_display
    // is never null in a living object. The constructor is private, which rules out
    // std::make_unique.
    return std::unique_ptr<HostWindow>(
        new HostWindow(display, host, {attributes.width, attributes.height}));
}

HostWindow::HostWindow(Display* display, WindowId window, backend::Size size)
    : m_display(display), m_window(window), m_size(size)
{
}

HostWindow::~HostWindow()
{
    XCloseDisplay(m_display);
}

HostWindow::Change HostWindow::next_change()
{
    // Returns at the first change that matters and leaves later events queued, so a caller has to
    // repeat the call until it gets Nothing or Destroyed. Once the window is destroyed no further
    // event is read, and each call answers Destroyed.
    while (!m_destroyed && XPending(m_display) > 0) {
        XEvent event;
        XNextEvent(m_display, &event);
        if (event.type == DestroyNotify && event.xdestroywindow.window == m_window) {
            m_destroyed = true;
        } else if (event.type == ConfigureNotify && event.xconfigure.window == m_window) {
            backend::Size size{event.xconfigure.width, event.xconfigure.height};
            // A ConfigureNotify also comes when the window only moves or is restacked; with the
            // size still 640x480, say, it is passed over.
            if (size.width != m_size.width || size.height != m_size.height) {
                m_size = size;
                return Change::Resized;
            }
        } else if (event.type == Expose && event.xexpose.window == m_window &&
                   event.xexpose.count == 0) {
            // The server numbers the rectangles of one exposure downwards, so three of them arrive
            // with counts 2, 1 and 0 and only the last is reported.
            return Change::Exposed;
        }
    }
    return m_destroyed ? Change::Destroyed : Change::Nothing;
}

int HostWindow::connection_fd() const
{
    return ConnectionNumber(m_display);
}

bool HostWindow::events_queued() const
{
    // Finds what next_change() left behind when it returned early; ask this before sleeping on
    // connection_fd().
    return XEventsQueued(m_display, QueuedAlready) > 0;
}

}  // namespace sdl_backend::x11
