// The cover window's X11 calls.
#include "cover_window.h"

#include <X11/extensions/Xrandr.h>
#include <fcntl.h>

namespace lock_keeper {
namespace {

// Holds a black window over the whole root and, on request, the keyboard and pointer grabs. open
// must succeed before the other calls, which use its display connection. The owner waits on
// connection() and then calls handle_events, which refits the cover when the screen changes and
// raises it again while m_on_top is set. Each grab has its own flag, so a half-won pair is kept
// and only the missing one is asked for again.
constexpr unsigned POINTER_EVENTS = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;

// A window can vanish while a request about it is on its way; nothing then is left to undo,
// and Xlib's default would end the keeper, and with it the cover.
int ignore_errors(Display*, XErrorEvent*)
{
    return 0;
}

// The one-pixel bitmap with no bit set serves as both shape and mask, so the cursor draws nothing.
// The server keeps what the cursor needs, so the pixmap can be freed at once.
Cursor blank_cursor(Display* display, Window window)
{
    char none = 0;
    Pixmap empty = XCreateBitmapFromData(display, window, &none, 1, 1);
    XColor black{};
    Cursor cursor = XCreatePixmapCursor(display, empty, empty, &black, &black, 0, 0);
    XFreePixmap(display, empty);
    return cursor;
}

}  // namespace

CoverWindow::~CoverWindow()
{
    // Without a display, open never ran or failed, and there is nothing to release.
    if (m_display == nullptr) {
        return;
    }
    release_input();
    XFreeCursor(m_display, m_blank_cursor);
    XDestroyWindow(m_display, m_window);
    XCloseDisplay(m_display);
}

bool CoverWindow::open(std::string& error)
{
    m_display = XOpenDisplay(nullptr);
    if (m_display == nullptr) {
        error = "the display cannot be opened";
        return false;
    }
    XSetErrorHandler(ignore_errors);
    // The saver started next must not inherit the keeper's connection.
    fcntl(ConnectionNumber(m_display), F_SETFD, FD_CLOEXEC);
    const Window root = DefaultRootWindow(m_display);
    XSetWindowAttributes attributes{};
    // Keeps the window manager from placing, framing or restacking the cover.
    attributes.override_redirect = True;
    attributes.background_pixel = BlackPixel(m_display, DefaultScreen(m_display));
    // Asks for the VisibilityNotify events by which handle_events learns that something covers
    // this window.
    attributes.event_mask = VisibilityChangeMask;
    m_window = XCreateWindow(
        m_display, root, 0, 0, DisplayWidth(m_display, DefaultScreen(m_display)),
        DisplayHeight(m_display, DefaultScreen(m_display)), 0, CopyFromParent, InputOutput,
        CopyFromParent, CWOverrideRedirect | CWBackPixel | CWEventMask, &attributes);
    m_blank_cursor = blank_cursor(m_display, m_window);
    XDefineCursor(m_display, m_window, m_blank_cursor);
    XStoreName(m_display, m_window, "vornelix lock keeper");
    int error_base = 0;
    if (XRRQueryExtension(m_display, &m_randr_event_base, &error_base)) {
        XRRSelectInput(m_display, root, RRScreenChangeNotifyMask);
    }
    XMapRaised(m_display, m_window);
    // Waits until the server has handled the mapping, so the request is not still queued here when
    // a saver is started.
    XSync(m_display, False);
    return true;
}

int CoverWindow::connection() const
{
    return ConnectionNumber(m_display);
}

void CoverWindow::stay_on_top()
{
    m_on_top = true;
    XRaiseWindow(m_display, m_window);
    XFlush(m_display);
}

void CoverWindow::let_windows_above()
{
    // Only stops the raising; the cover stays mapped where it is in the stack.
    m_on_top = false;
}

bool CoverWindow::grab_input()
{
    if (!m_keyboard) {
        m_keyboard = XGrabKeyboard(m_display, m_window, False, GrabModeAsync, GrabModeAsync,
                                   CurrentTime) == GrabSuccess;
    }
    if (!m_pointer) {
        m_pointer = XGrabPointer(m_display, m_window, False, POINTER_EVENTS, GrabModeAsync,
                                 GrabModeAsync, None, m_blank_cursor, CurrentTime) == GrabSuccess;
    }
    XSetInputFocus(m_display, m_window, RevertToPointerRoot, CurrentTime);
    XSync(m_display, False);
    return holds_input();
}

void CoverWindow::release_input()
{
    if (m_keyboard) {
        XUngrabKeyboard(m_display, CurrentTime);
    }
    if (m_pointer) {
        XUngrabPointer(m_display, CurrentTime);
    }
    m_keyboard = false;
    m_pointer = false;
    // The server has handled the ungrabs when this returns, so another client may then be told to
    // grab.
    XSync(m_display, False);
}

void CoverWindow::handle_events()
{
    while (XPending(m_display) > 0) {
        XEvent event;
        XNextEvent(m_display, &event);
        // The base stays -1 without RandR, and then no event is taken for a screen change.
        if (m_randr_event_base >= 0 && event.type == m_randr_event_base + RRScreenChangeNotify) {
            XRRUpdateConfiguration(&event);
            fit_to_root();
        } else if (event.type == VisibilityNotify && m_on_top &&
                   event.xvisibility.state != VisibilityUnobscured) {
            XRaiseWindow(m_display, m_window);
        }
    }
    XFlush(m_display);
}

void CoverWindow::fit_to_root()
{
    Window root = 0;
    int x = 0;
    int y = 0;
    unsigned width = 0;
    unsigned height = 0;
    unsigned border = 0;
    unsigned depth = 0;
    // Asks the server for the current size; if that fails, the cover keeps its old one.
    if (XGetGeometry(m_display, DefaultRootWindow(m_display), &root, &x, &y, &width, &height,
                     &border, &depth) != 0) {
        XMoveResizeWindow(m_display, m_window, 0, 0, width, height);
    }
}

}  // namespace lock_keeper
