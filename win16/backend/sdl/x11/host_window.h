// The window of another program that an embedded display mode draws in (a screen saver
// framework's window, a settings dialog's preview, or the root window), watched over an X
// connection of our own: SDL selects no events on a window it did not make, and a selection of
// our own changes nothing for the program the window belongs to.
#pragma once

#include <backend/backend.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// Xlib's own headers stay in the source: their macros name words of the backend interface.
struct _XDisplay;

namespace sdl_backend::x11 {

class HostWindow {
public:
    enum class Change { Nothing, Resized, Exposed, Destroyed };
    // An X window id.
    using WindowId = unsigned long;

    // The window (none: the root window of the default screen); null, with the reason in
    // error, when the display cannot be opened or the window does not exist.
    static std::unique_ptr<HostWindow> open(std::optional<uint32_t> window, std::string& error);
    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    WindowId id() const { return m_window; }
    backend::Size size() const { return m_size; }
    // The next change that the X events received so far tell of.
    Change next_change();
    // The X connection the host's events arrive on, to sleep on.
    int connection_fd() const;
    // Whether Xlib already holds X events of the connection, which a sleep on it would not see;
    // asks the kernel nothing.
    bool events_queued() const;

private:
    HostWindow(_XDisplay* display, WindowId window, backend::Size size);

    _XDisplay* m_display;
    WindowId m_window;
    backend::Size m_size;
    bool m_destroyed = false;
};

}  // namespace sdl_backend::x11
