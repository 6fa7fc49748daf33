// Where the desktop of our own windows shows the platform's screen: the whole X screen (which a
// locking window in the overlay covers), the first monitor, the platform's screen size, and the
// scale that stands the screen on the first monitor.
#pragma once

#include <backend/backend.h>

#include "present/screen_scale.h"

namespace sdl_backend {

struct DesktopGeometry {
    backend::Rect x_screen;
    backend::Rect display;
    backend::Size screen;
    ScreenScale scale;
};

}  // namespace sdl_backend
