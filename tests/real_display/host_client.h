// A small X client of the tests' own that plays the screen saver framework's part: it makes
// the window a display mode draws in, resizes and destroys it, lists the mapped windows on the
// root, and tries the grabs that a show inside another program's window must leave free.
// Xlib's headers stay in its source: their macros clash with GoogleTest's names.
#pragma once

#include <string>
#include <vector>

struct _XDisplay;

namespace real_display {

class HostClient {
public:
    using WindowId = unsigned long;

    explicit HostClient(const std::string& display);
    ~HostClient();
    HostClient(const HostClient&) = delete;
    HostClient& operator=(const HostClient&) = delete;

    bool ready() const { return m_display != nullptr; }
    WindowId root() const;
    // A black window at x, y of the size, mapped.
    WindowId make_window(int x, int y, int width, int height);
    void resize(WindowId window, int width, int height);
    void destroy(WindowId window);
    // The windows that stand on the root, mapped, with their sizes and names.
    struct TopLevel {
        WindowId window = 0;
        int width = 0;
        int height = 0;
        std::string name;
    };
    std::vector<TopLevel> mapped_top_levels() const;
    // Whether this client can take the keyboard and the pointer (it lets them go at once).
    bool can_grab() const;

private:
    _XDisplay* m_display = nullptr;
};

std::string hexadecimal(HostClient::WindowId window);

}  // namespace real_display
