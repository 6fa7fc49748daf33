// Where a full-screen surface's image stands on each monitor. The primary monitor shows the
// platform's screen as it always has (an emulated screen scaled up with square pixels); every
// other monitor shows the same image at the largest whole multiple of its size that fits,
// centred in black, so that its pixels stay sharp squares, and a monitor smaller than the screen
// shows it shrunk to the largest size of its proportions, with the nearest pixel as everywhere
// else, so that a part drawn alone matches the whole and a present costs little more than a
// copy. Parts of the X screen that no monitor shows are filled black.
#pragma once

#include <backend/backend.h>

#include <vector>

#include "present/screen_scale.h"

namespace sdl_backend {

// The screen on a monitor beside the primary one, for drawing and for the pointer alike.
ScreenScale scale_on_other_monitor(const backend::Rect& monitor, backend::Size screen);

// The parts of the area that none of the monitors covers, in bands from the top.
std::vector<backend::Rect> outside_monitors(const backend::Rect& area,
                                            const std::vector<backend::Rect>& monitors);

}  // namespace sdl_backend
