// The monitors of the X screen as the X server tells them: RandR 1.5's monitors, else Xinerama's
// heads, else the whole screen as one. SDL's own display list counts only RandR outputs, so it
// sees one display where a driver or `xrandr --setmonitor` makes several monitors of one output;
// the backend takes its monitors from here alone. Monitors follows their changes on an X
// connection of its own, to be slept on beside SDL's.
#pragma once

#include <backend/backend.h>

#include <vector>

// Xlib's connection, named here so that only the source includes Xlib.
struct _XDisplay;

namespace sdl_backend::x11 {

// One of RandR's monitors: where it stands on the X screen, and whether it is the primary one.
struct RandrMonitor {
    backend::Rect place;
    bool primary = false;
};

// What the X server answered about the screen and its monitors.
struct MonitorAnswers {
    backend::Size screen;
    // Empty where the server has no RandR 1.5, or RandR told of no monitor.
    std::vector<RandrMonitor> randr;
    // Empty where the server has no Xinerama, or it is not active.
    std::vector<backend::Rect> xinerama;
};

// The monitors, never none: RandR's, else Xinerama's, else the whole screen. The primary monitor
// comes first (RandR's primary one, else the first the server names); each is cut to the
// screen, and one that lies outside it, or repeats another's place (a clone), is left out.
std::vector<backend::Rect> monitors_of(const MonitorAnswers& answers);

// The server's answers, asked over the connection: RandR's monitors where the server has RandR
// 1.5 or later, Xinerama's heads where it has that extension active.
std::vector<RandrMonitor> randr_monitors(::_XDisplay* display);
std::vector<backend::Rect> xinerama_heads(::_XDisplay* display);

class Monitors {
public:
    // Asks the X server of the display name ($DISPLAY for none) over a connection of its own,
    // and listens there for the changes of the screen and its monitors. Without a connection
    // there is one monitor of no size.
    explicit Monitors(const char* display_name = nullptr);
    ~Monitors();
    Monitors(const Monitors&) = delete;
    Monitors& operator=(const Monitors&) = delete;

    // Every monitor, the primary one first.
    const std::vector<backend::Rect>& list() const { return m_list; }
    const backend::Rect& primary() const { return m_list.front(); }
    // The whole X screen, which holds every monitor.
    backend::Rect screen() const { return {0, 0, m_screen.width, m_screen.height}; }

    // The connection to sleep on; -1 without one.
    int fd() const;
    // Takes the events the connection has read; true when the screen or its monitors changed
    // meanwhile, and list() and screen() tell how they are now.
    bool take_changes();

private:
    void ask();

    ::_XDisplay* m_display = nullptr;
    backend::Size m_screen;
    std::vector<backend::Rect> m_list;
};

}  // namespace sdl_backend::x11
