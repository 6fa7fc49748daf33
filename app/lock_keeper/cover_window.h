// The keeper's black cover: one override-redirect window the size of the root window, over
// every monitor, beneath the saver's windows. While no saver window is up the cover is raised
// above everything and holds keyboard and pointer itself.
#pragma once

#include <X11/Xlib.h>

#include <string>

namespace lock_keeper {

class CoverWindow {
public:
    CoverWindow() = default;
    CoverWindow(const CoverWindow&) = delete;
    CoverWindow& operator=(const CoverWindow&) = delete;
    ~CoverWindow();

    // Opens the display and maps the cover; false (with the reason) when the display cannot be
    // opened.
    bool open(std::string& error);
    int connection() const;

    // Raises the cover and keeps it above every other window, until a saver is to come up.
    void stay_on_top();
    void let_windows_above();

    // Gives the cover the focus and grabs what is not yet held; true when keyboard and pointer
    // are both held.
    bool grab_input();
    void release_input();
    bool holds_input() const { return m_keyboard && m_pointer; }

    // Handles the events that arrived: the root's size changing, another window rising over
    // the cover while it must stay on top.
    void handle_events();

private:
    void fit_to_root();

    Display* m_display = nullptr;
    Window m_window = 0;
    Cursor m_blank_cursor = 0;
    int m_randr_event_base = -1;
    bool m_on_top = false;
    bool m_keyboard = false;
    bool m_pointer = false;
};

}  // namespace lock_keeper
