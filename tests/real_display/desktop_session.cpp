// Xvfb (or Xephyr, or Xorg with the dummy driver) started and ended for one test, its monitors
// declared through xrandr, programs run on it, and screenshots through xwd and ImageMagick's
// convert.
#include "desktop_session.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "overlay_window.h"

namespace real_display {
namespace {

// Starts a program with the argument vector; its standard output goes to output_fd when given.
pid_t spawn(const std::vector<std::string>& argv, int output_fd, int close_fd = -1,
            const std::vector<std::string>& environment = {})
{
    // The parent gets the child's pid and leaves at once; everything after the test runs in the
    // child alone. A failed fork hands back -1, which Client and the session's destructor take for
    // no process, since they act only on pids above 0.
    pid_t pid = fork();
    if (pid != 0) {
        return pid;
    }
    // Set in the child only, so the test's own environment stays as it is. The split is at the
    // first '=', so "DISPLAY=:5" gives DISPLAY and ":5", and a value may hold further '=' signs.
    // It comes before execvp, so a PATH given here also decides where the program is looked for.
    for (const std::string& setting : environment) {
        size_t equals = setting.find('=');
        setenv(setting.substr(0, equals).c_str(), setting.substr(equals + 1).c_str(), 1);
    }
    if (close_fd >= 0) {
        close(close_fd);
    }
    // The program's standard output becomes the pipe. The reader sees the end of it only when
    // every process holding the write end has closed it.
    if (output_fd >= 0) {
        dup2(output_fd, STDOUT_FILENO);
    }
    // The pointers lead into argv's own strings, which stay alive until execvp replaces the
    // process. execvp finds the end of the list by the null pointer.
    std::vector<char*> args;
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // Reached only when execvp failed. 127 is the shell's code for a command not found, and run()
    // reports it as failure. _exit leaves out the exit handlers and the buffered output copied
    // from the test process, which exit would run and print a second time.
    _exit(127);
}

std::string geometry_of(int width, int height)
{
    return std::to_string(width) + "x" + std::to_string(height) + "x24";
}

// Asks the process to end, then waits without a time limit until it has. The wait also reaps it,
// so no zombie is left behind.
void end_process(pid_t pid)
{
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
}

// The image's width and height, big-endian words 4 and 5 of the dump's header.
bool xwd_size(const char* path, int& width, int& height)
{
    std::ifstream file(path, std::ios::binary);
    unsigned char header[24];
    if (!file.read(reinterpret_cast<char*>(header), sizeof header)) {
        return false;
    }
    // Puts four bytes together with the highest first, whatever the machine's own order: 00 00 03
    // 20 gives 800.
    auto word = [&](int at) {
        return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    width = word(16);
    height = word(20);
    return width > 0 && height > 0;
}

// The monitor's geometry as xrandr takes it, W/MMxH/MM+X+Y, its millimetres those of 96 dpi.
std::string randr_geometry(const Place& place)
{
    // 25.4 mm to the inch over 96 dots, kept in whole numbers and rounded down: 800 pixels give
    // 211 and 600 give 158. A place of 800 x 600 at 0, 0 becomes "800/211x600/158+0+0".
    auto millimetres = [](int pixels) { return std::to_string(pixels * 254 / 960); };
    return std::to_string(place.width) + "/" + millimetres(place.width) + "x" +
           std::to_string(place.height) + "/" + millimetres(place.height) + "+" +
           std::to_string(place.x) + "+" + std::to_string(place.y);
}

constexpr const char* XORG = "/usr/lib/xorg/Xorg";
constexpr const char* DUMMY_DRIVER = "/usr/lib/xorg/modules/drivers/dummy_drv.so";

// One screen on the dummy driver, as large as three monitors side by side may make it; no input
// devices, which a server without a seat would look for in vain.
constexpr const char* DUMMY_CONFIGURATION = R"(Section "ServerFlags"
    Option "AutoAddDevices" "false"
    Option "AutoEnableDevices" "false"
EndSection
Section "Device"
    Identifier "dummy"
    Driver "dummy"
    VideoRam 256000
EndSection
Section "Monitor"
    Identifier "monitor"
    HorizSync 5.0 - 1000.0
    VertRefresh 5.0 - 200.0
EndSection
Section "Screen"
    Identifier "screen"
    Device "dummy"
    Monitor "monitor"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Virtual 6000 1600
    EndSubSection
EndSection
)";

}  // namespace

int Screenshot::count_unlike(int x, int y, int w, int h, uint32_t colour, int tolerance) const
{
    // A failed screenshot is 0 x 0, so a rectangle with any area counts as wholly unlike instead
    // of reading past the pixels. The full area of such a shot counts 0.
    if (x < 0 || y < 0 || x + w > width || y + h > height) {
        return w * h;
    }
    int unlike = 0;
    for (int row = y; row < y + h; ++row) {
        for (int column = x; column < x + w; ++column) {
            uint32_t pixel = at(column, row);
            // A pixel counts once, however many channels are off, hence the break. With colour
            // 0x102030 and tolerance 2, pixel 0x102332 passes in blue (2 off) and is counted for
            // green (3 off).
            for (int shift : {0, 8, 16}) {
                int difference = static_cast<int>((pixel >> shift) & 0xFF) -
                                 static_cast<int>((colour >> shift) & 0xFF);
                if (std::abs(difference) > tolerance) {
                    ++unlike;
                    break;
                }
            }
        }
    }
    return unlike;
}

// Asks every 50 ms without blocking, and at least once even with a timeout of 0. After a timeout
// the program is still running and still owned, so stop() or the destructor ends it.
int Client::wait_exit(int timeout_ms)
{
    for (int waited = 0; m_pid > 0 && waited <= timeout_ms; waited += 50) {
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            // Once reaped, the pid may be given to another process. Clearing it keeps stop() from
            // signalling that one, and makes a second wait return -1 at once.
            m_pid = 0;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        usleep(50 * 1000);
    }
    return -1;
}

// Does nothing for a client that was moved from, already waited for or already stopped, so the
// destructor may call it in each of these states.
void Client::stop()
{
    if (m_pid > 0) {
        end_process(m_pid);
        m_pid = 0;
    }
}

// A server that does not start raises no error here: m_display stays -1 and ready() is false,
// which the test has to check before using the session.
DesktopSession::DesktopSession(int width, int height, Root root, Memory memory, Composite composite)
    : m_width(width), m_height(height)
{
    std::vector<std::string> argv{"Xvfb", "-screen", "0", geometry_of(width, height),
                                  root == Root::Black ? "-br" : "-wr"};
    // "-extension" followed by a name turns that extension off in the server.
    if (memory == Memory::NotShared) {
        argv.insert(argv.end(), {"-extension", "MIT-SHM"});
    }
    if (composite == Composite::Missing) {
        argv.insert(argv.end(), {"-extension", "Composite"});
    }
    use_display(start_server(argv, m_server));
}

std::unique_ptr<DesktopSession> DesktopSession::resizable(int width, int height)
{
    std::unique_ptr<DesktopSession> session(new DesktopSession());
    session->m_width = width;
    session->m_height = height;
    // The outer server only carries Xephyr's window. If it fails, the session is returned with
    // ready() false, not as null.
    int host = start_server({"Xvfb", "-screen", "0", "1600x1200x24"}, session->m_host);
    if (host < 0) {
        return session;
    }
    // DISPLAY is set for Xephyr alone, so that it opens its window on the outer server.
    // use_display then points this process at the display that Xephyr itself offers.
    session->use_display(start_server(
        {"Xephyr", "-screen", std::to_string(width) + "x" + std::to_string(height), "-resizeable"},
        session->m_server, {"DISPLAY=:" + std::to_string(host)}));
    return session;
}

std::unique_ptr<DesktopSession> DesktopSession::with_dummy_driver(std::string& why_not)
{
    std::unique_ptr<DesktopSession> session;
    if (geteuid() != 0) {
        why_not = "only the superuser may start Xorg";
        return session;
    }
    if (access(XORG, X_OK) != 0 || access(DUMMY_DRIVER, R_OK) != 0) {
        why_not = "Xorg or its dummy driver (xserver-xorg-video-dummy) is not installed";
        return session;
    }
    char folder[] = "/tmp/xtest_xorg_XXXXXX";
    if (mkdtemp(folder) == nullptr) {
        why_not = "no folder for the server's configuration";
        return session;
    }
    // From here the session owns the folder, and its destructor removes it. mkdtemp has by now
    // written the real name over the X's in the array.
    session.reset(new DesktopSession());
    session->m_server_files = folder;
    const std::string configuration = session->m_server_files + "/xorg.conf";
    // The temporary stream is closed at the end of this statement, so the whole configuration is
    // in the file before the server reads it.
    std::ofstream(configuration) << DUMMY_CONFIGURATION;
    session->use_display(
        start_server({XORG, "-config", configuration, "-logfile",
                      session->m_server_files + "/xorg.log", "-novtswitch", "-sharevts"},
                     session->m_server));
    if (!session->ready()) {
        why_not = "Xorg did not start (see " + session->m_server_files + "/xorg.log)";
        // Forgetting the folder makes the destructor leave it in place, so the log that why_not
        // names can still be read. The reset then ends the server if it is running.
        session->m_server_files.clear();
        session.reset();
    }
    return session;
}

int DesktopSession::start_server(std::vector<std::string> argv, pid_t& server,
                                 const std::vector<std::string>& environment)
{
    int fds[2];
    if (pipe(fds) != 0) {
        return -1;
    }
    std::vector<std::string> options{"-displayfd", std::to_string(fds[1]), "-nolisten", "tcp",
                                     "-noreset"};
    // The options go right after the program's name and before the caller's own: Xvfb -displayfd 5
    // -nolisten tcp -noreset -screen and so on. Without -noreset the server would start afresh
    // when its last client left, and each tool run here is a client that comes and goes.
    argv.insert(argv.begin() + 1, options.begin(), options.end());
    server = spawn(argv, -1, fds[0], environment);
    // With our copy of the write end closed, a server that dies early leaves no writer, and read
    // returns 0 at once instead of poll waiting out its time.
    close(fds[1]);
    // The server writes the display number it chose once it accepts clients.
    std::string number;
    pollfd ready{fds[0], POLLIN, 0};
    // The number may arrive in pieces, so reading goes on until the newline. Each wait for a piece
    // may take up to 20 seconds.
    while (number.find('\n') == std::string::npos && poll(&ready, 1, 20000) == 1) {
        char buffer[16];
        ssize_t got = read(fds[0], buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        number.append(buffer, static_cast<size_t>(got));
    }
    close(fds[0]);
    // "5\n" gives 5; without the newline the number may be cut short and counts as a failed start.
    // The pid is already stored in server, so the destructor ends the process in that case too.
    return number.find('\n') == std::string::npos ? -1 : std::atoi(number.c_str());
}

void DesktopSession::use_display(int display)
{
    if (display < 0) {
        return;
    }
    m_display = display;
    // Changes the environment of the test process itself, so that programs started later inherit
    // it; xdotool is run without a display argument and depends on this. Without WAYLAND_DISPLAY,
    // clients do not turn to the Wayland session of the desktop. The parameter hides the method
    // display(), hence this->.
    setenv("DISPLAY", this->display().c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    setenv("SDL_VIDEODRIVER", "x11", 1);
}

DesktopSession::~DesktopSession()
{
    // The inner server goes first, because Xephyr is a client of the outer one. The folder is
    // removed only after both have ended, as the server has its log open there.
    for (pid_t server : {m_server, m_host}) {
        if (server > 0) {
            end_process(server);
        }
    }
    if (!m_server_files.empty()) {
        std::filesystem::remove_all(m_server_files);
    }
}

bool DesktopSession::run(const std::vector<std::string>& argv, std::string* output) const
{
    int fds[2];
    if (pipe(fds) != 0) {
        return false;
    }
    pid_t pid = spawn(argv, fds[1], fds[0]);
    // While this copy of the write end is open, the read loop below would never see the end of the
    // output.
    close(fds[1]);
    std::string printed;
    char buffer[65536];
    ssize_t got = 0;
    // The output is drained before waitpid. Waiting first would hang with a program that prints
    // more than the pipe holds, as it could not end until someone reads.
    while ((got = read(fds[0], buffer, sizeof buffer)) > 0) {
        printed.append(buffer, static_cast<size_t>(got));
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (output != nullptr) {
        *output = std::move(printed);
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// No pipe is set up, so what the program prints goes to the test's own output. The returned Client
// owns the process: dropping it ends the program at once.
Client DesktopSession::start(const std::vector<std::string>& argv,
                             const std::vector<std::string>& environment) const
{
    return Client(spawn(argv, -1, -1, environment));
}

Client DesktopSession::start_window_manager() const
{
    Client manager = start({"openbox", "--sm-disable"});
    // A window manager of the desktop standards announces itself on the root window.
    for (int waited = 0; waited <= 10000; waited += 100) {
        std::string property;
        run({"xprop", "-display", display(), "-root", "_NET_SUPPORTING_WM_CHECK"}, &property);
        if (property.find("window id") != std::string::npos) {
            break;
        }
        usleep(100 * 1000);
    }
    return manager;
}

bool DesktopSession::split_into_monitors(const std::vector<Place>& monitors) const
{
    // Xvfb's one output is named "screen".
    for (size_t i = 0; i < monitors.size(); ++i) {
        const std::string name = "M" + std::to_string(i + 1);
        // Only the first monitor is tied to the real output, and its "*" marks it as primary. The
        // others are declared without one through add_monitor.
        const bool declared = i == 0 ? run({"xrandr", "-display", display(), "--setmonitor",
                                            "*" + name, randr_geometry(monitors[i]), "screen"})
                                     : add_monitor(name, monitors[i]);
        if (!declared) {
            return false;
        }
    }
    // The newline is part of the text looked for, so that "Monitors: 1" does not match a list of
    // 12.
    std::string listed;
    return run({"xrandr", "-display", display(), "--listmonitors"}, &listed) &&
           listed.find("Monitors: " + std::to_string(monitors.size()) + "\n") != std::string::npos;
}

bool DesktopSession::add_monitor(const std::string& name, const Place& place, bool primary) const
{
    return run({"xrandr", "-display", display(), "--setmonitor", primary ? "*" + name : name,
                randr_geometry(place), "none"});
}

bool DesktopSession::remove_monitor(const std::string& name) const
{
    return run({"xrandr", "-display", display(), "--delmonitor", name});
}

std::string DesktopSession::wait_for_window(const std::string& name, int timeout_ms) const
{
    for (int waited = 0; waited <= timeout_ms; waited += 100) {
        std::string found;
        // xdotool takes the name as a regular expression. The anchors keep "About" from matching a
        // longer title, and special characters in a name keep their pattern meaning. If several
        // windows match, the first one printed is taken.
        if (run({"xdotool", "search", "--onlyvisible", "--name", "^" + name + "$"}, &found) &&
            !found.empty()) {
            return found.substr(0, found.find('\n'));
        }
        found = overlay_window_named(display(), name);
        if (!found.empty()) {
            return found;
        }
        usleep(100 * 1000);
    }
    return {};
}

bool eventually(const std::function<bool()>& condition, int timeout_ms)
{
    // The condition is tried before the clock is read, so it is tested at least once even with a
    // timeout of 0. A slow condition can run past the end, since the time is checked only between
    // tries. The steady clock is not moved by changes to the system time.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        usleep(20 * 1000);
    }
    return true;
}

Screenshot DesktopSession::screen_when(const std::function<bool(const Screenshot&)>& wanted,
                                       int timeout_ms) const
{
    // Kept outside the lambda so that the last shot outlives the polling. The result does not say
    // whether the wanted state was reached, so callers check the shot itself.
    Screenshot shot;
    eventually(
        [&] {
            shot = screenshot();
            return wanted(shot);
        },
        timeout_ms);
    return shot;
}

std::string DesktopSession::focus() const
{
    std::string window;
    if (!run({"xdotool", "getwindowfocus"}, &window)) {
        return {};
    }
    // xdotool ends its output with a newline, which would make the comparison in wait_for_focus
    // fail.
    while (!window.empty() && window.back() == '\n') {
        window.pop_back();
    }
    return window;
}

bool DesktopSession::wait_for_focus(const std::string& window, int timeout_ms) const
{
    // The ids are compared as text. An empty id would equal a focus that cannot be asked, so the
    // caller should first make sure that the window was found.
    return eventually([&] { return focus() == window; }, timeout_ms);
}

Screenshot DesktopSession::screenshot() const
{
    Screenshot shot;
    char path[] = "/tmp/real_display_XXXXXX";
    int fd = mkstemp(path);
    if (fd < 0) {
        return shot;
    }
    // mkstemp is used only to reserve a unique name; xwd opens the file by its path.
    close(fd);
    std::string rgb;
    bool taken = run({"xwd", "-root", "-silent", "-display", display(), "-out", path}) &&
                 run({"convert", std::string("xwd:") + path, "-depth", "8", "rgb:-"}, &rgb);
    // The screen's size is the one it has now, which RandR may have changed.
    int width = m_width;
    int height = m_height;
    if (taken) {
        taken = xwd_size(path, width, height);
    }
    unlink(path);
    // Three bytes for each pixel, so 800 x 600 must give 1,440,000; the loop below relies on this.
    // A failure is recorded in the test and a 0 x 0 shot returned. As screen_when calls this on
    // every try, a single failed shot fails the test even if a later one succeeds.
    if (!taken || rgb.size() != static_cast<size_t>(width) * height * 3) {
        ADD_FAILURE() << "no screenshot of " << display();
        return shot;
    }
    shot.width = width;
    shot.height = height;
    shot.pixels.resize(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < shot.pixels.size(); ++i) {
        // char may be signed, and 200 would then turn negative and fill the upper bits. Going
        // through uint8_t keeps it at 200, so the bytes 200, 40, 40 become 0x00C82828.
        auto byte = [&](size_t k) {
            return static_cast<uint32_t>(static_cast<uint8_t>(rgb[i * 3 + k]));
        };
        shot.pixels[i] = (byte(0) << 16) | (byte(1) << 8) | byte(2);
    }
    return shot;
}

}  // namespace real_display
