// Whether the program runs on the real screen: $VORNELIX_BACKEND names the backend ("sdl" is
// the real screen); without it, the real screen is used when $DISPLAY names an X display.
#pragma once

namespace startup {

// The rule of choose_backend for the values of $VORNELIX_BACKEND and $DISPLAY (null when
// unset), before anything is opened.
bool chooses_real_screen(const char* backend, const char* display);

}  // namespace startup
