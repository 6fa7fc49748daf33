// The lock's own X connection, which selects nothing but the focus changes of its window.
#include "x11/focus_watch.h"

#include <algorithm>

#include "x11/native.h"

namespace sdl_backend::x11 {

FocusWatch::FocusWatch(SDL_Window* window)
{
    NativeWindow native = native_of(window);
    if (native.display == nullptr) {
        return;
    }
    // A window id holds for the whole server, so the same display name makes native.window valid
    // on this second connection.
    m_display = XOpenDisplay(DisplayString(native.display));
    if (m_display == nullptr) {
        return;
    }
    XSelectInput(m_display, native.window, FocusChangeMask);
    // XSelectInput only queues the request; a caller that slept on fd() without this flush could
    // wait for events the server was never asked for.
    XFlush(m_display);
}

FocusWatch::~FocusWatch()
{
    if (m_display != nullptr) {
        XCloseDisplay(m_display);
    }
}

int FocusWatch::fd() const
{
    return m_display != nullptr ? ConnectionNumber(m_display) : -1;
}

FocusWatch::News FocusWatch::take_changes()
{
    News news = News::Nothing;
    while (m_display != nullptr && XPending(m_display) > 0) {
        XEvent event;
        XNextEvent(m_display, &event);
        if (event.type != FocusIn && event.type != FocusOut) {
            continue;
        }
        bool grab = event.xfocus.mode == NotifyGrab || event.xfocus.mode == NotifyUngrab;
        // std::max relies on the order of News, weightiest last: a plain focus change after a grab
        // change leaves GrabChanged standing.
        news = grab ? News::GrabChanged : std::max(news, News::Moved);
    }
    return news;
}

}  // namespace sdl_backend::x11
