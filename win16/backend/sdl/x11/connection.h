// The process's connections to the X server as a whole: whether the display of $DISPLAY opens,
// and the end of a process whose connection is lost (the server ended, or closed the connection
// because another program asked it to with XKillClient): nothing can be shown or held any more,
// and SDL's teardown would wait in vain for the server's replies.
#pragma once

namespace sdl_backend::x11 {

// Whether the X display of $DISPLAY answers.
bool display_opens();

// Installs the X I/O error handler, which serves every connection of the process, SDL's and
// our own; called once SDL's video has started, so that no handler of SDL's comes after it.
// The handler writes one line on standard error and ends the process with exit_value.
void end_when_connection_lost(int exit_value);

}  // namespace sdl_backend::x11
