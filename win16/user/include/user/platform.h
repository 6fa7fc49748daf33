// The platform's start and end: the kernel, GDI on the configured display driver, the window
// manager and the built-in window classes, in that order, on the backend given. Not part of
// the API.
#pragma once

#include "kernel/runtime.h"

namespace user {

// What the platform starts on is what the kernel starts on: USER passes it on whole.
using PlatformOptions = kernel::StartOptions;

// Starts kernel::start, gdi::start with gdi::configured_driver() on the backend's display at the
// dots per inch chosen from it (system/screen_dpi.h; the backend's screen is then set to the
// driver's screen size), the window manager and
// user::register_builtin_classes(). False, with nothing left started, when the kernel cannot
// start.
bool platform_start(const PlatformOptions& options);
// Destroys the windows that are left, then stops the window manager, GDI and the kernel.
void platform_stop();

// Whether the backend has told of a request from outside to end the process (SIGTERM, SIGINT,
// the end of a test's script) since the platform started: a module's run that ended after one
// ended at that request, not by the module's own decision. Asked before platform_stop.
bool termination_requested();

}  // namespace user
