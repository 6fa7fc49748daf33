// The keeper's black cover: one override-redirect window the size of the root window, over
// every monitor, beneath the saver's windows. While no saver window is up the cover is raised
// above everything and holds keyboard and pointer itself. Where the X server has the composite
// overlay window the cover stands in it, above every window of the desktop, so that no other
// program's window can come between the cover and the screen; elsewhere it raises itself again
// whenever another window comes above it.
#pragma once

#include <X11/Xlib.h>

#include <string>

namespace lock_keeper {

class CoverWindow {
public:
    // Where the cover is mapped among the windows already there: above them all, or beneath
    // them, below a saver's window that is up.
    enum class Place { OnTop, AtBottom };

    CoverWindow() = default;
    CoverWindow(const CoverWindow&) = delete;
    CoverWindow& operator=(const CoverWindow&) = delete;
    ~CoverWindow();

    // Connects to the display and maps the cover at the place; false (with the reason) when the
    // display cannot be opened.
    bool open(Place place, std::string& error);
    // Takes the cover away and closes the connection.
    void close();
    // Whether the connection is open and not lost.
    bool connected() const { return m_display != nullptr && !m_lost; }
    // True once the connection to the X server was lost (the server closed it, or another
    // client had it killed): the cover and its grabs went with it, and only close() and open()
    // are of use.
    bool lost() const { return m_lost; }
    // The connection's descriptor, -1 when not connected.
    int connection() const;

    // Raises the cover and keeps it above every other window, until a saver is to come up.
    void stay_on_top();
    void let_windows_above();
    bool on_top() const { return m_on_top; }

    // Gives the cover the focus and grabs what is not yet held; true when keyboard and pointer
    // are both held.
    bool grab_input();
    void release_input();
    bool holds_input() const { return m_keyboard && m_pointer; }

    // Handles the events that arrived, and sends what is waiting to be sent: the root's size
    // changing, another window rising over the cover while it must stay on top. Called before
    // each wait, so that no event is left in Xlib's queue while the keeper sleeps.
    void handle_events();

private:
    static void connection_lost(Display* display, void* cover);
    void make_window(Place place);
    void fit_to_root();

    Display* m_display = nullptr;
    Window m_window = 0;
    Window m_overlay = 0;
    Cursor m_blank_cursor = 0;
    int m_randr_event_base = -1;
    bool m_lost = false;
    bool m_on_top = false;
    bool m_keyboard = false;
    bool m_pointer = false;
};

}  // namespace lock_keeper
