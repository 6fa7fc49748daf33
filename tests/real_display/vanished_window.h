// A request about a window that no longer exists, made on a connection of its own.
#pragma once

#include <string>

namespace real_display {

// Makes a window on the display, destroys it and then asks for its attributes, which fails
// with BadWindow. Returns whether the request came back as failed (and the process lived on).
bool ask_about_a_vanished_window(const std::string& display);

}  // namespace real_display
