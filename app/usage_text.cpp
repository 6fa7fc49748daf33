// The texts of --help and --version. The version is the project's, given by the build.
#include "usage_text.h"

#include <string_view>

namespace startup {

namespace {

// Builds the texts that main prints for the help and version options. Both take the module's
// description, reduce it to the saver's bare name, and leave the name out when nothing remains.
// The functions only return strings and keep no state, so they can be called before the platform
// starts, as main does.
constexpr std::string_view PROGRAM = "vornelix";
constexpr std::string_view BLANKS = " \t";

// A raw literal, printed exactly as typed: line breaks and blanks count, and the break right after
// the opening parenthesis makes the empty line above the run modes. The modes and options
// described here are parsed in startup_options.cpp, so a change there has to be repeated in this
// text by hand.
constexpr std::string_view USAGE_BODY = R"(
Run modes (the command line, in any letter case):
  /s, -s, s       run the saver full screen until a key, a click or a mouse
                  movement ends it (after the password, when one is set); a
                  protected saver does not start in a Wayland session (exit 3)
  /c, -c, c       show the configuration dialog, owned by the active window
  anything else   show the configuration dialog on its own (also nothing)

Options:
  --help          print this text and exit
  --version       print the version and exit
  -root           run the saver in the root window, or in the window of
                  XSCREENSAVER_WINDOW when that is set (as XScreenSaver does)
  -window-id ID   run the saver in the window ID (decimal, or 0x hexadecimal),
                  such as a settings dialog's preview

In another program's window the saver draws at that window's size, takes no
input and asks for no password: the program that made the window locks the
screen. It only reads the settings, and runs beside any number of others (one
for each monitor) and beside the configuration dialog. It ends on SIGTERM,
SIGINT or when the window is destroyed.

Environment:
  DISPLAY                    the X display to show on; without one, or when it
                             cannot be opened, the program ends with 2 (a
                             Wayland desktop needs XWayland)
  XSCREENSAVER_WINDOW        the window to run the saver in, as XScreenSaver
                             and xsecurelock name it (like -window-id); beside
                             /s without -root or -window-id it is ignored
  VORNELIX_WINDIR            the Windows directory, which holds the settings;
                             default ${XDG_CONFIG_HOME:-$HOME/.config}/vornelix
  VORNELIX_DATA_DIR          the folder of the help files; default beside the
                             program, or ../share/vornelix when installed
  VORNELIX_BACKEND           sdl (the X display) or headless (no screen)
  VORNELIX_DISPLAY           the display driver: truecolor, 256 or vga
  VORNELIX_HEADLESS_SIZE     a headless run's screen size, such as 1024x768
  VORNELIX_HEADLESS_SCRIPT   a file of input steps for a headless run

Settings live in control.ini in the Windows directory, section
[ScreenSaver.Brevanto]; the configuration dialog changes them all.
See vornelix(1).
)";

}  // namespace

std::string listed_name(const char* description)
{
    // A null description is read as an empty one, since a string_view must not be made from a null
    // pointer.
    std::string_view text = description ? description : "";
    const size_t colon = text.find(':');
    // Drops everything through the first colon; a description without one is kept whole, and later
    // colons stay in the name.
    if (colon != std::string_view::npos) text.remove_prefix(colon + 1);
    const size_t first = text.find_first_not_of(BLANKS);
    // Nothing but blanks, or nothing at all, gives an empty name, which both callers test for.
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(BLANKS);
    // Both positions are inclusive, hence the added one: "SAVER : Blue Hills " leaves " Blue Hills
    // " behind the colon, first is 1, last is 10, and the 10 characters of "Blue Hills" are
    // returned.
    return std::string(text.substr(first, last - first + 1));
}

std::string version_text(const char* description)
{
    const std::string name = listed_name(description);
    std::string text(PROGRAM);
    // With the name "Blue Hills" the line begins "vornelix (Blue Hills) "; without a name the
    // version follows the program's name directly.
    if (!name.empty()) text += " (" + name + ")";
    return text + " " + VORNELIX_VERSION + "\n";
}

std::string usage_text(const char* description)
{
    const std::string name = listed_name(description);
    std::string text = "Usage: " + std::string(PROGRAM) +
                       " [/s | /c | -root | -window-id ID | --help | --version]\n";
    if (!name.empty()) text += "Shows the " + name + " photo screen saver.\n";
    return text + std::string(USAGE_BODY);
}

}  // namespace startup
