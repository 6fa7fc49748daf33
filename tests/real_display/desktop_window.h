// A window of the test's own that stands for the desktop under a locked screen: one colour over
// the whole screen, given the focus, counting every key it is sent.
#pragma once

#include <cstdint>
#include <memory>

namespace real_display {

class DesktopWindow {
public:
    // Maps the window on $DISPLAY above everything there and gives it the focus.
    DesktopWindow(int width, int height, uint32_t colour);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    bool ready() const;
    // How many key presses reached the window so far.
    int keys_heard();

private:
    struct Connection;
    std::unique_ptr<Connection> m_connection;
    int m_keys = 0;
};

}  // namespace real_display
