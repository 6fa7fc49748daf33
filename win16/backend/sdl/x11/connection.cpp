// The display's first question and the X I/O error handler. Xlib calls the handler from inside
// whatever request found the connection gone, with the library's and SDL's state half-way; it
// only writes and ends.
#include "x11/connection.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace sdl_backend::x11 {
namespace {

int s_exit_value = 1;

// Appends text to the line, as much as fits.
void append(char* line, size_t size, size_t& used, const char* text)
{
    size_t length = std::strlen(text);
    size_t room = size - used;
    length = length < room ? length : room;
    std::memcpy(line + used, text, length);
    used += length;
}

int end_on_lost_connection(Display* display)
{
    char line[512];
    size_t used = 0;
    const size_t room = sizeof line - 1;
    const char* name = display != nullptr ? DisplayString(display) : nullptr;
    append(line, room, used, program_invocation_short_name);
    append(line, room, used, ": the connection to the X server \"");
    append(line, room, used, name != nullptr ? name : "");
    append(line, room, used, "\" was lost; the program ends");
    line[used++] = '\n';
    [[maybe_unused]] ssize_t written = write(STDERR_FILENO, line, used);
    _exit(s_exit_value);
}

}  // namespace

bool display_opens()
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return false;
    }
    XCloseDisplay(display);
    return true;
}

void end_when_connection_lost(int exit_value)
{
    s_exit_value = exit_value;
    XSetIOErrorHandler(end_on_lost_connection);
}

}  // namespace sdl_backend::x11
