// The backend of the real desktop: SDL2 windows on an X11 display, real keyboard and mouse,
// the monotonic clock. Needs $DISPLAY; returns null when the display cannot be opened.
#pragma once

#include <backend/backend.h>

#include <memory>

namespace sdl_backend {

std::unique_ptr<backend::Backend> create();

}  // namespace sdl_backend
