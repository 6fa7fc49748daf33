// A protected saver that would run full screen in a Wayland session declines to start instead
// of showing a lock that holds nothing: it says why on standard error and ends as a lock whose
// grab another program holds does. An unprotected show and the display modes still run there.
#pragma once

#include <optional>

#include "startup_options.h"
#include "win16/resources.h"

namespace startup {

// The exit value when the start is a protected saver, full screen on the real screen, in a
// Wayland session (the environment says so, or the X server is XWayland), after the line on
// standard error; nothing for any other start. Asked before a lock keeper is started.
std::optional<int> refuse_lock_in_wayland(const StartupOptions& options,
                                          const MODULERESOURCES* resources);

}  // namespace startup
