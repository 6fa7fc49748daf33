// A private X display for one test: Xvfb (or a resizable Xephyr, or Xorg with the dummy driver)
// on a free display number, split into monitors if need be, the desktop tools run against it
// (xdotool, xwd, xrandr, other X clients), and screenshots of the whole display.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace real_display {

// A rectangle of the X screen: a monitor, a window, a part of a screenshot.
struct Place {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Place&) const = default;
};

struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0x00RRGGBB

    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    // How many pixels of the rectangle differ from colour by more than tolerance in a channel;
    // all of them when the rectangle does not lie inside the screenshot.
    int count_unlike(int x, int y, int w, int h, uint32_t colour, int tolerance = 0) const;
};

// Polls the condition every 20 ms until it holds or timeout_ms have passed; whether it held.
// The real-display tests wait for what they want to see this way, never for a fixed time.
bool eventually(const std::function<bool()>& condition, int timeout_ms = 10000);

// A program started on the display, ended with the session or by stop().
class Client {
public:
    explicit Client(pid_t pid) : m_pid(pid) {}
    Client(Client&& other) noexcept : m_pid(other.m_pid) { other.m_pid = 0; }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;
    ~Client() { stop(); }
    void stop();
    // Waits for the program to end by itself; its exit code, or -1 when it did not end in time
    // or ended by a signal.
    int wait_exit(int timeout_ms);
    pid_t pid() const { return m_pid; }

private:
    pid_t m_pid = 0;
};

class DesktopSession {
public:
    enum class Root { Black, White };
    // Whether the server shares memory with its clients (MIT-SHM); one on another host does not.
    enum class Memory { Shared, NotShared };
    // Whether the server offers the composite extension, and with it the overlay window.
    enum class Composite { Offered, Missing };
    // Starts Xvfb with one screen of the size and the colour of root window, and sets DISPLAY
    // for this process.
    DesktopSession(int width, int height, Root root = Root::Black, Memory memory = Memory::Shared,
                   Composite composite = Composite::Offered);
    // A screen whose size RandR can change (xrandr -s, up to 1600 x 1200): Xephyr, shown on an
    // Xvfb of its own.
    static std::unique_ptr<DesktopSession> resizable(int width, int height);
    // Xorg with the dummy driver, whose sixteen outputs DUMMY0 to DUMMY15 (DUMMY0 alone on at
    // first) xrandr turns on and off as a desktop's monitors: the one server here whose monitors
    // are outputs of their own, as SDL counts displays. Only the superuser may start it; null
    // with the reason in why_not where it cannot start.
    static std::unique_ptr<DesktopSession> with_dummy_driver(std::string& why_not);
    ~DesktopSession();
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    bool ready() const { return m_display >= 0; }
    std::string display() const { return ":" + std::to_string(m_display); }

    // Runs a tool to its end and tells whether it succeeded; output receives what it printed.
    bool run(const std::vector<std::string>& argv, std::string* output = nullptr) const;
    // Starts a program; environment holds "NAME=value" settings added to ours.
    Client start(const std::vector<std::string>& argv,
                 const std::vector<std::string>& environment = {}) const;
    // Starts a window manager and waits until it manages the display.
    Client start_window_manager() const;
    // Splits the screen into RandR 1.5 monitors, as `xrandr --setmonitor` declares them (the
    // server keeps them, since it never resets): the first, M1, is the primary one and holds
    // the screen's output, the others, M2 and on, hold none. Whether the server lists them all.
    bool split_into_monitors(const std::vector<Place>& monitors) const;
    // Declares one more monitor, without an output (primary: the primary one), or removes one.
    bool add_monitor(const std::string& name, const Place& place, bool primary = false) const;
    bool remove_monitor(const std::string& name) const;
    // Waits until a visible window of that name is shown, among the root's children or in the
    // overlay window; its X window id, empty when none came.
    std::string wait_for_window(const std::string& name, int timeout_ms = 10000) const;
    Screenshot screenshot() const;
    // The screen once it shows what is wanted, or as it is when timeout_ms have passed.
    Screenshot screen_when(const std::function<bool(const Screenshot&)>& wanted,
                           int timeout_ms = 10000) const;
    // The X window that holds the keyboard focus, empty when it cannot be asked.
    std::string focus() const;
    // Waits until that window holds the keyboard focus; whether it came.
    bool wait_for_focus(const std::string& window, int timeout_ms = 10000) const;

private:
    DesktopSession() = default;
    // Starts the server of argv (which reports its display on the descriptor given after
    // -displayfd); its display number, -1 when it did not start.
    static int start_server(std::vector<std::string> argv, pid_t& server,
                            const std::vector<std::string>& environment = {});
    void use_display(int display);

    pid_t m_host = 0;
    pid_t m_server = 0;
    // A folder of the server's own (the dummy driver's configuration and log), removed at the end.
    std::string m_server_files;
    int m_display = -1;
    int m_width = 0;
    int m_height = 0;
};

}  // namespace real_display
