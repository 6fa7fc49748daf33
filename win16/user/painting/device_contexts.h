// Device contexts of windows. Not part of the API.
#pragma once

#include "windows/window.h"

namespace user {

// A device context on the client area (or with whole_window the window rectangle), clipped to
// what is visible and, when clip is given, to that screen rectangle.
HDC open_window_dc(Window* window, bool whole_window, const RECT* clip);
// Releases it. False when it is no device context of the window's.
bool close_dc(HWND window, HDC dc);
// The window a device context of GetDC, GetWindowDC or BeginPaint belongs to; 0 for others.
HWND window_of_dc(HDC dc);

}  // namespace user
