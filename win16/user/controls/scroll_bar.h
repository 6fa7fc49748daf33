// The SCROLLBAR class's procedure and its geometry. Not part of the API.
#pragma once

#include "win16/user.h"

namespace user {

LRESULT CALLBACK scroll_bar_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

enum class ScrollPart { None, LineUp, LineDown, PageUp, PageDown, Thumb };

struct ScrollGeometry {
    bool vertical = true;
    int16_t length = 0;    // along the bar, in pixels
    int16_t arrow = 0;     // each arrow's extent along the bar
    int16_t thumb_at = 0;  // the thumb's start along the bar
    int16_t thumb = 0;     // the thumb's extent, 0 when none is shown
};

struct ScrollState {
    int16_t min = 0;
    int16_t max = 0;
    int16_t pos = 0;
    ScrollPart pressed = ScrollPart::None;
    bool inside = false;      // the mouse is over the pressed part
    int16_t drag_offset = 0;  // where the thumb was taken, from its start
    int16_t track_pos = 0;
    bool focused = false;
};

ScrollGeometry scroll_geometry(HWND window, const ScrollState& state);
ScrollPart scroll_part_at(const ScrollGeometry& geometry, POINT point);
void paint_scroll_bar(HWND window, const ScrollState& state);

}  // namespace user
