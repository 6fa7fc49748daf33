// A lock that can no longer stand ends the process at once: one line on standard error says
// what happened and what becomes of the screen, and the exit value tells the launcher or the
// lock keeper. Nothing of SDL's is taken down first: the X server lets the grabs and the
// windows go with the connection, and a lock keeper that runs the saver covers the screen again.
#pragma once

namespace sdl_backend {

// what: what happened, as the start of a sentence; input_must_be_held: the lock had to hold
// keyboard and pointer (the screen was to be locked, not only covered).
[[noreturn]] void end_lock(const char* what, bool input_must_be_held, int exit_value);

}  // namespace sdl_backend
