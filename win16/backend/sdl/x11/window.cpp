// The X11 calls behind the grab, the stacking, the focus and the owner hint of our windows.
#include "x11/window.h"

#include <X11/Xatom.h>

#include <algorithm>

#include "x11/native.h"

namespace sdl_backend::x11 {

// Calls here look up the X display and window behind an SDL window afresh through native_of, and
// do nothing or report failure when there is none. They share SDL's own connection: requests that
// change something are flushed so they do not linger in Xlib's buffer, while queries wait for the
// server's reply. The one piece of state kept is the earlier X error handler.
// survive_vanished_windows has to run first for a query about a vanished window to come back as a
// plain failure.
NativeWindow native_of(SDL_Window* window)
{
    SDL_SysWMinfo info;
    // SDL reads the version to learn which layout of the structure the caller was compiled with,
    // so it must be filled in before SDL_GetWindowWMInfo.
    SDL_VERSION(&info.version);
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) ||
        info.subsystem != SDL_SYSWM_X11) {
        return {};
    }
    return {info.info.x11.display, info.info.x11.window};
}

namespace {

XErrorHandler s_earlier_handler = nullptr;

// A window can vanish while a request about it is on its way: another program's window
// between listing the stacking and asking about it, one of SDL's own in its wake-up message,
// or the host window of an embedded show, which its program can destroy between our noticing
// and SDL's next drawing into it. The request then fails with BadWindow, or BadDrawable for a
// drawing, which leaves nothing to undo; Xlib's default would end the process, and with it a
// locked screen or a show that ends cleanly on the DestroyNotify that follows.
int ignore_vanished_windows(Display* display, XErrorEvent* error)
{
    if (error->error_code == BadWindow || error->error_code == BadDrawable) {
        return 0;
    }
    return s_earlier_handler != nullptr ? s_earlier_handler(display, error) : 0;
}

// Viewable means mapped with all ancestors mapped too. A vanished window also gives false, because
// the query returns zero once the error handler has swallowed its BadWindow.
bool is_viewable(Display* display, Window window)
{
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) != 0 &&
           attributes.map_state == IsViewable;
}

}  // namespace

void survive_vanished_windows()
{
    XErrorHandler earlier = XSetErrorHandler(ignore_vanished_windows);
    // On a second call Xlib hands back this same handler; storing it would make
    // ignore_vanished_windows call itself without end on any other error.
    if (earlier != ignore_vanished_windows) {
        s_earlier_handler = earlier;
    }
}

bool grab_input(SDL_Window* window, bool take_focus)
{
    NativeWindow native = native_of(window);
    // On an unviewable window the grabs would be refused, and XSetInputFocus would raise BadMatch,
    // which ignore_vanished_windows does not swallow.
    if (native.display == nullptr || !is_viewable(native.display, native.window)) {
        return false;
    }
    // No crossings: the window's own selection says whether SDL hears of them.
    constexpr unsigned POINTER_EVENTS = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
    bool keyboard = XGrabKeyboard(native.display, native.window, True, GrabModeAsync, GrabModeAsync,
                                  CurrentTime) == GrabSuccess;
    // Tried even when the keyboard grab failed, so after a false return one of the two may still
    // be held, until release_input or a later attempt that gets both.
    bool pointer = XGrabPointer(native.display, native.window, True, POINTER_EVENTS, GrabModeAsync,
                                GrabModeAsync, None, None, CurrentTime) == GrabSuccess;
    Window focus = 0;
    int revert = 0;
    if (take_focus) {
        XGetInputFocus(native.display, &focus, &revert);
    }
    // While the window already has the focus, a repeated call sends no new focus request.
    if (take_focus && focus != native.window) {
        XSetInputFocus(native.display, native.window, RevertToParent, CurrentTime);
    }
    XFlush(native.display);
    return keyboard && pointer;
}

void release_input(SDL_Window* window)
{
    NativeWindow native = native_of(window);
    if (native.display == nullptr) {
        return;
    }
    // Ungrabbing what this client does not hold has no effect, so this also suits a grab_input
    // that got only one of the two.
    XUngrabKeyboard(native.display, CurrentTime);
    XUngrabPointer(native.display, CurrentTime);
    XFlush(native.display);
}

bool keep_above_others(SDL_Window* window, const std::vector<SDL_Window*>& ours)
{
    NativeWindow native = native_of(window);
    if (native.display == nullptr) {
        return false;
    }
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(native.display, DefaultRootWindow(native.display), &root, &parent, &children,
                   &count) == 0) {
        return false;
    }
    // Copied so that Xlib's list can be freed here, ahead of the returns below.
    std::vector<Window> stacking(children, children + count);
    if (children != nullptr) {
        XFree(children);
    }
    // Children come bottom to top; a window manager's frames would stand here instead of ours.
    auto at = std::find(stacking.begin(), stacking.end(), native.window);
    if (at == stacking.end()) {
        return false;
    }
    std::vector<Window> own;
    for (SDL_Window* mine : ours) {
        own.push_back(native_of(mine).window);
    }
    // With a stacking of A, window, B, C and B among ours, only C is asked about, and the window
    // is raised if C is viewable. Our own are ruled out first because is_viewable costs a round
    // trip to the server.
    bool covered = std::any_of(at + 1, stacking.end(), [&](Window above) {
        return std::find(own.begin(), own.end(), above) == own.end() &&
               is_viewable(native.display, above);
    });
    if (covered) {
        XRaiseWindow(native.display, native.window);
        XFlush(native.display);
    }
    return covered;
}

void hear_focus_and_crossings(SDL_Window* window, bool hear)
{
    NativeWindow native = native_of(window);
    XWindowAttributes attributes;
    if (native.display == nullptr ||
        XGetWindowAttributes(native.display, native.window, &attributes) == 0) {
        return;
    }
    constexpr long HEARD = FocusChangeMask | EnterWindowMask | LeaveWindowMask;
    // XSelectInput replaces this client's whole mask for the window, so the new one starts from
    // the current mask and changes just these three bits; otherwise SDL would stop getting its
    // other events.
    long mask = hear ? attributes.your_event_mask | HEARD : attributes.your_event_mask & ~HEARD;
    XSelectInput(native.display, native.window, mask);
    XFlush(native.display);
}

bool has_window_manager(SDL_Window* window)
{
    NativeWindow native = native_of(window);
    if (native.display == nullptr) {
        return false;
    }
    // With only-if-exists set, None means that no client has ever named this atom, so no window
    // manager can have set the property.
    Atom check = XInternAtom(native.display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) {
        return false;
    }
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* value = nullptr;
    // A missing property still returns Success, with type None and no items, so the type and count
    // decide.
    bool found =
        XGetWindowProperty(native.display, DefaultRootWindow(native.display), check, 0, 1, False,
                           XA_WINDOW, &type, &format, &count, &remaining, &value) == Success &&
        type == XA_WINDOW && count == 1;
    if (value != nullptr) {
        XFree(value);
    }
    return found;
}

bool give_focus(SDL_Window* window)
{
    NativeWindow native = native_of(window);
    if (native.display == nullptr || !is_viewable(native.display, native.window)) {
        return false;
    }
    // RevertToParent hands the focus to the nearest viewable ancestor if this window is later
    // unmapped.
    XSetInputFocus(native.display, native.window, RevertToParent, CurrentTime);
    XFlush(native.display);
    return true;
}

bool focus_is_on(const std::vector<SDL_Window*>& ours)
{
    if (ours.empty()) {
        return false;
    }
    // One question over the first window's connection serves the whole list, so a first window
    // without an X11 one gives false whatever the others are.
    NativeWindow any = native_of(ours.front());
    if (any.display == nullptr) {
        return false;
    }
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(any.display, &focus, &revert);
    return std::any_of(ours.begin(), ours.end(),
                       [&](SDL_Window* mine) { return native_of(mine).window == focus; });
}

void set_owner(SDL_Window* window, SDL_Window* owner)
{
    NativeWindow native = native_of(window);
    NativeWindow native_owner = native_of(owner);
    if (native.display == nullptr || native_owner.display == nullptr) {
        return;
    }
    XSetTransientForHint(native.display, native.window, native_owner.window);
    XFlush(native.display);
}

unsigned long next_request(SDL_Window* window)
{
    NativeWindow native = native_of(window);
    // Read from Xlib's own counter without sending anything; any request on the connection, SDL's
    // included, moves it on.
    return native.display != nullptr ? NextRequest(native.display) : 0;
}

bool window_exists(SDL_Window* window)
{
    NativeWindow native = native_of(window);
    XWindowAttributes attributes;
    // Relies on the handler from survive_vanished_windows: under Xlib's default one, asking about
    // a vanished window would end the process.
    return native.display != nullptr &&
           XGetWindowAttributes(native.display, native.window, &attributes) != 0;
}

bool pointer_on_desktop(SDL_Window* window, int& x, int& y)
{
    NativeWindow native = native_of(window);
    Window root = 0;
    Window child = 0;
    int window_x = 0;
    int window_y = 0;
    unsigned buttons = 0;
    // The root coordinates go to x and y and the window-relative ones are dropped. The query also
    // fails when the pointer is on another X screen.
    return native.display != nullptr && XQueryPointer(native.display, native.window, &root, &child,
                                                      &x, &y, &window_x, &window_y, &buttons) != 0;
}

int connection_fd(SDL_Window* window)
{
    NativeWindow native = native_of(window);
    return native.display != nullptr ? ConnectionNumber(native.display) : -1;
}

bool events_queued(SDL_Window* window)
{
    NativeWindow native = native_of(window);
    // QueuedAlready looks only at Xlib's queue, where the other modes may also read from the
    // connection or flush it.
    return native.display != nullptr && XEventsQueued(native.display, QueuedAlready) > 0;
}

void flush(SDL_Window* window)
{
    NativeWindow native = native_of(window);
    if (native.display != nullptr) {
        XFlush(native.display);
    }
}

}  // namespace sdl_backend::x11
