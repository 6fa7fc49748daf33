// The frame, caption and system-menu box that the platform draws around windows, as Windows
// 3.1 draws them, and the sizes they take. Not part of the API.
#pragma once

#include "windows/window.h"

namespace user {

struct Insets {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};
// With scroll_bars, the window's own scroll bars are counted too (WM_NCCALCSIZE does so,
// AdjustWindowRect does not).
Insets frame_insets(DWORD style, DWORD ex_style, bool scroll_bars);
// The caption bar in window coordinates; empty without WS_CAPTION.
RECT caption_rect(const Window* window);
// WM_NCHITTEST's default answer for a screen point.
int16_t hit_test(const Window* window, POINT screen);
// Draws the frame and caption in the window's current caption state.
void draw_frame(HWND window);

}  // namespace user
