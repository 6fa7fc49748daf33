// Windows inside the composite overlay window, where a locked screen stands: the desktop tools
// search the root's children and never find them there.
#pragma once

#include <string>

namespace real_display {

// The id (as xdotool prints it) of a mapped window of that name inside the overlay window,
// empty when there is none. Holding the overlay window for the question maps it for a moment
// when no other client holds it.
std::string overlay_window_named(const std::string& display, const std::string& name);

}  // namespace real_display
