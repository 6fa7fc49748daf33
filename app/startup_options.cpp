// Reads the start-up's own options and builds the module's command line from the rest.
#include "startup_options.h"

#include <strings.h>

#include <array>
#include <cctype>
#include <cstddef>
#include <utility>

namespace startup {

namespace {

// Sorts the program's arguments into its own options and the words meant for the module, then
// settles whether the saver draws in another program's window. One pass over the arguments
// collects words, window id and first error without judging them. The parser then decides in a
// fixed order: help or version, bad arguments, the window from the environment, and last the
// choice of window. Only a run without such a window passes the typed command line on; an embedded
// one gets the fixed saver line.
constexpr std::array<std::pair<const char*, StartupAction>, 2> OPTIONS = {{
    {"--help", StartupAction::help},
    {"--version", StartupAction::version},
}};

// XScreenSaver 6 hands its display modes their options with two dashes, older ones with one.
constexpr std::array<const char*, 2> ROOT_OPTIONS = {"-root", "--root"};
constexpr std::array<const char*, 2> WINDOW_OPTIONS = {"-window-id", "--window-id"};
constexpr const char* SAVER_COMMAND_LINE = "/s";
// Compared with the whole joined command line, so "/S" is a saver run mode but "/s now" is not.
constexpr std::array<const char*, 3> SAVER_RUN_MODES = {"/s", "-s", "s"};
constexpr uint64_t LARGEST_WINDOW_ID = 0xFFFFFFFF;

StartupAction action_of(const std::string& argument)
{
    for (const auto& [name, action] : OPTIONS)
        if (argument == name) return action;
    return StartupAction::run;
}

template <size_t N>
bool is_one_of(const std::string& argument, const std::array<const char*, N>& names)
{
    for (const char* name : names)
        if (argument == name) return true;
    return false;
}

bool is_saver_run_mode(const std::string& command_line)
{
    for (const char* mode : SAVER_RUN_MODES)
        if (strcasecmp(command_line.c_str(), mode) == 0) return true;
    return false;
}

StartupOptions bad_usage(std::string error)
{
    StartupOptions options;
    options.action = StartupAction::bad_usage;
    options.error = std::move(error);
    return options;
}

// What the arguments say, before the environment is looked at.
struct ArgumentWords {
    StartupAction action = StartupAction::run;
    std::string command_line;
    bool root = false;
    std::optional<uint32_t> window;
    std::string error;
};

ArgumentWords read_arguments(const std::vector<std::string>& arguments)
{
    ArgumentWords words;
    bool first_module_word = true;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // The first action found stays. The scan still goes on, and the option's own text also
        // lands in the command line, which is not used once the action is something other than
        // run.
        if (words.action == StartupAction::run) words.action = action_of(argument);
        if (is_one_of(argument, ROOT_OPTIONS)) {
            words.root = true;
        } else if (is_one_of(argument, WINDOW_OPTIONS)) {
            // A later window option replaces the id of an earlier one, but an error once noted
            // stays, so "-window-id x -window-id 5" is still refused.
            words.window = i + 1 < arguments.size() ? window_id_of(arguments[i + 1]) : std::nullopt;
            if (!words.window && words.error.empty()) {
                words.error = i + 1 < arguments.size()
                                  ? argument + " \"" + arguments[i + 1] + "\" is not a window id"
                                  : argument + " needs a window id";
                words.error += " (a decimal number, or hexadecimal after 0x)";
            }
            // Steps over the id, so that it does not reach the module's command line; when the id
            // is missing, this simply ends the loop.
            ++i;
        } else {
            // A flag rather than a test for an empty line, because an empty first argument is a
            // word too: "" and "a" join to " a".
            if (!first_module_word) words.command_line += ' ';
            words.command_line += argument;
            first_module_word = false;
        }
    }
    return words;
}

}  // namespace

std::optional<uint32_t> window_id_of(const std::string& text)
{
    // Needs a character behind the prefix: "0x" alone is read as decimal and fails at the x.
    const bool hexadecimal =
        text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const size_t first = hexadecimal ? 2 : 0;
    const int base = hexadecimal ? 16 : 10;
    if (text.size() <= first) return std::nullopt;
    uint64_t value = 0;
    for (size_t i = first; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (hexadecimal ? !std::isxdigit(c) : !std::isdigit(c)) return std::nullopt;
        const int digit = std::isdigit(c) ? c - '0' : std::tolower(c) - 'a' + 10;
        // For "0x1F" the value goes from 1 to 1 * 16 + 15 = 31.
        value = value * base + static_cast<uint64_t>(digit);
        // Tested after each digit, so value is at most 32 bits wide before the next multiplication
        // and the 64-bit sum cannot overflow, however long the text.
        if (value > LARGEST_WINDOW_ID) return std::nullopt;
    }
    if (value == 0) return std::nullopt;
    return static_cast<uint32_t>(value);
}

StartupOptions parse_startup_options(const std::vector<std::string>& arguments,
                                     const char* xscreensaver_window)
{
    ArgumentWords words = read_arguments(arguments);
    StartupOptions options;
    options.action = words.action;
    // Comes before the error check, so "--help -window-id x" prints the help instead of
    // complaining about the id.
    if (options.action != StartupAction::run) return options;
    if (!words.error.empty()) return bad_usage(words.error);

    const bool from_environment = xscreensaver_window && *xscreensaver_window;
    // A saver asked for by name and given no window is the full-screen saver, which may lock:
    // a window id left in the environment must not turn it into a display mode that locks
    // nothing.
    const bool saver_asked_for =
        !words.window && !words.root && is_saver_run_mode(words.command_line);
    if (from_environment && saver_asked_for)
        options.ignored_window = "XSCREENSAVER_WINDOW is ignored: \"" + words.command_line +
                                 "\" runs the saver full screen (-root or -window-id runs it in a "
                                 "window of another program)";
    std::optional<uint32_t> environment_window;
    // The variable is parsed only when it would be used; a malformed value beside -window-id or a
    // full-screen run is no error.
    if (!words.window && from_environment && !saver_asked_for) {
        environment_window = window_id_of(xscreensaver_window);
        if (!environment_window)
            return bad_usage("XSCREENSAVER_WINDOW=\"" + std::string(xscreensaver_window) +
                             "\" is not a window id");
    }
    // The order is the precedence: with -root and a window in the environment, the environment's
    // window is taken.
    if (words.window) {
        options.embedding = Embedding{false, *words.window};
    } else if (environment_window) {
        options.embedding = Embedding{false, *environment_window};
    } else if (words.root) {
        options.embedding = Embedding{true, 0};
    }
    if (!options.embedding) {
        options.command_line = words.command_line;
        options.saver_run_mode = is_saver_run_mode(options.command_line);
        return options;
    }
    // An empty line passes, since -root alone already means the saver; "-root /c" is refused.
    if (!words.command_line.empty() && !is_saver_run_mode(words.command_line))
        return bad_usage("\"" + words.command_line +
                         "\" cannot run in another program's window: only the saver (/s) can");
    options.command_line = SAVER_COMMAND_LINE;
    options.saver_run_mode = true;
    return options;
}

}  // namespace startup
