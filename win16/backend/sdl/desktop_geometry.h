// Where the desktop of our own windows shows the platform's screen: the whole X screen (which a
// locking window in the overlay covers), the primary monitor, the platform's screen size, the
// scale that stands the screen on the primary monitor, and every monitor with where the screen
// stands on it.
#pragma once

#include <backend/backend.h>

#include <vector>

#include "present/monitor_layout.h"
#include "present/screen_scale.h"

namespace sdl_backend {

struct DesktopGeometry {
    // places: every monitor, the primary first, as the monitor source lists them (never none).
    DesktopGeometry(const backend::Rect& whole, const std::vector<backend::Rect>& places,
                    backend::Size size)
        : x_screen(whole),
          display(places.front()),
          screen(size),
          scale(display, size),
          monitors(places, size)
    {
    }

    backend::Rect x_screen;
    backend::Rect display;
    backend::Size screen;
    ScreenScale scale;
    MonitorLayout monitors;
};

}  // namespace sdl_backend
