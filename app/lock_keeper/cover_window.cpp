// The cover window's X11 calls.
#include "cover_window.h"

#include <X11/extensions/Xcomposite.h>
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

// Xlib's default would print its own message and end the process; the connection's exit
// handler (below) tells the cover instead, and the keeper says what it does about it.
int quiet_io_error(Display*)
{
    return 0;
}

// The overlay window came with version 0.3 of the extension.
bool server_has_overlay(Display* display)
{
    int event_base = 0;
    int error_base = 0;
    int major = 0;
    int minor = 0;
    return XCompositeQueryExtension(display, &event_base, &error_base) &&
           XCompositeQueryVersion(display, &major, &minor) && (major > 0 || minor >= 3);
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
    close();
}

bool CoverWindow::open(Place place, std::string& error)
{
    close();
    m_display = XOpenDisplay(nullptr);
    if (m_display == nullptr) {
        error = "the display cannot be opened";
        return false;
    }
    XSetErrorHandler(ignore_errors);
    XSetIOErrorHandler(quiet_io_error);
    XSetIOErrorExitHandler(m_display, connection_lost, this);
    // The saver started next must not inherit the keeper's connection.
    fcntl(ConnectionNumber(m_display), F_SETFD, FD_CLOEXEC);
    make_window(place);
    XSync(m_display, False);
    return true;
}

void CoverWindow::close()
{
    if (m_display != nullptr) {
        if (connected()) {
            release_input();
            XFreeCursor(m_display, m_blank_cursor);
            XDestroyWindow(m_display, m_window);
            if (m_overlay != 0) {
                XCompositeReleaseOverlayWindow(m_display, DefaultRootWindow(m_display));
            }
        }
        // On a lost connection Xlib sends nothing more and only frees what it holds.
        XCloseDisplay(m_display);
    }
    m_display = nullptr;
    m_window = 0;
    m_overlay = 0;
    m_blank_cursor = 0;
    m_randr_event_base = -1;
    m_lost = false;
    m_on_top = false;
    m_keyboard = false;
    m_pointer = false;
}

// Xlib calls this instead of ending the process once the connection is lost; the call that met
// the loss returns as failed, and every later one does nothing.
void CoverWindow::connection_lost(Display*, void* cover)
{
    static_cast<CoverWindow*>(cover)->m_lost = true;
}

void CoverWindow::make_window(Place place)
{
    const int screen = DefaultScreen(m_display);
    const Window root = DefaultRootWindow(m_display);
    // The overlay window is mapped above every window of the desktop for as long as a client
    // holds it; the saver's locking window stands in it too, above the cover.
    m_overlay = server_has_overlay(m_display) ? XCompositeGetOverlayWindow(m_display, root) : 0;
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = BlackPixel(m_display, screen);
    attributes.event_mask = VisibilityChangeMask;
    m_window = XCreateWindow(m_display, m_overlay != 0 ? m_overlay : root, 0, 0,
                             DisplayWidth(m_display, screen), DisplayHeight(m_display, screen), 0,
                             CopyFromParent, InputOutput, CopyFromParent,
                             CWOverrideRedirect | CWBackPixel | CWEventMask, &attributes);
    m_blank_cursor = blank_cursor(m_display, m_window);
    XDefineCursor(m_display, m_window, m_blank_cursor);
    XStoreName(m_display, m_window, "vornelix lock keeper");
    int error_base = 0;
    if (XRRQueryExtension(m_display, &m_randr_event_base, &error_base)) {
        XRRSelectInput(m_display, root, RRScreenChangeNotifyMask);
    }
    if (place == Place::OnTop) {
        XMapRaised(m_display, m_window);
    } else {
        XLowerWindow(m_display, m_window);
        XMapWindow(m_display, m_window);
    }
}

int CoverWindow::connection() const
{
    return connected() ? ConnectionNumber(m_display) : -1;
}

void CoverWindow::stay_on_top()
{
    m_on_top = true;
    if (connected()) {
        XRaiseWindow(m_display, m_window);
        XFlush(m_display);
    }
}

void CoverWindow::let_windows_above()
{
    // Only stops the raising; the cover stays mapped where it is in the stack.
    m_on_top = false;
}

bool CoverWindow::grab_input()
{
    if (!connected()) {
        return false;
    }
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
    if (connected()) {
        if (m_keyboard) {
            XUngrabKeyboard(m_display, CurrentTime);
        }
        if (m_pointer) {
            XUngrabPointer(m_display, CurrentTime);
        }
        XSync(m_display, False);
    }
    m_keyboard = false;
    m_pointer = false;
}

void CoverWindow::handle_events()
{
    if (!connected()) {
        return;
    }
    while (XPending(m_display) > 0) {
        XEvent event;
        XNextEvent(m_display, &event);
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
