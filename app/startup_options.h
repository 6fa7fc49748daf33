// The start-up's own options, read before the module starts: --help, --version and the
// display-mode embedding. Every other argument belongs to the module: the arguments are joined
// by single blanks into the command line that WinMain gets, as Windows hands a program the text
// behind its name, so the module's run modes see exactly what was typed.
//
// A screen saver framework of the desktop (XScreenSaver, xsecurelock) starts a display mode
// with the window to draw in: in $XSCREENSAVER_WINDOW, or given as -window-id ID (a settings
// dialog's preview), or as -root (the root window). The program then runs the saver inside
// that window. A saver run mode typed without -root or -window-id is the full-screen saver,
// whatever $XSCREENSAVER_WINDOW says: a protected saver must never run unlocked unasked.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace startup {

enum class StartupAction {
    run,        // start the platform and the module
    help,       // print the usage text and end
    version,    // print the version and end
    bad_usage,  // say what is wrong (error) and end with 2
};

// The window of another program that the saver draws in.
struct Embedding {
    bool root = false;    // the root window of the display's default screen
    uint32_t window = 0;  // otherwise this window
};

struct StartupOptions {
    StartupAction action = StartupAction::run;
    // The module's command line: every argument, joined by single blanks; "/s" when embedded.
    std::string command_line;
    std::optional<Embedding> embedding;
    // The command line runs the saver full screen: "/s", "-s" or "s", in any case.
    bool saver_run_mode = false;
    std::string error;
    // Why $XSCREENSAVER_WINDOW is ignored, a line for standard error; empty when it is not.
    std::string ignored_window;
};

// The options of these arguments (the program's name not among them) and of the value of
// $XSCREENSAVER_WINDOW (null when unset). The first of --help and --version decides; either
// one anywhere on the line ends the program before the module runs. A window named by
// -window-id comes before the one of the environment, and that before -root's; the
// environment's is ignored, with a notice, beside a saver run mode without either option.
// Embedded, the only command line the module may get besides the options is a saver run mode.
StartupOptions parse_startup_options(const std::vector<std::string>& arguments,
                                     const char* xscreensaver_window = nullptr);

// The X window id of a text: decimal, or hexadecimal after 0x; none for anything else and for
// 0, which names no window.
std::optional<uint32_t> window_id_of(const std::string& text);

}  // namespace startup
