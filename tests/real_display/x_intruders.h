// Small X clients of the tests that try to get past a locked screen or into its windows: a bright
// window that keeps raising itself above everything, a program holding the keyboard grab, and one
// that makes a window draw itself again.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

namespace real_display {

// A process showing an override-redirect window of the colour at the rectangle, raised again
// every few milliseconds until the process is ended.
pid_t start_raising_window(const std::string& display, uint32_t colour, int x, int y, int width,
                           int height);

// A process holding the keyboard grab until it is ended; returns once the grab is held, 0 when
// it could not be taken.
pid_t start_keyboard_grabber(const std::string& display);

// Has the server tell another client's window that it must be drawn again, as when a window
// above it went away.
void expose_window(const std::string& display, unsigned long window);

// Whether another client holds the keyboard grab now.
bool keyboard_grabbed_elsewhere(const std::string& display);

}  // namespace real_display
