// The saver window's procedure and the hidden dialog that builds the photo catalogue on the
// first timer tick.
#pragma once

#include <windows.h>

// The slide show's timer on the saver window: identifier 1, every 100 ms.
inline constexpr UINT SHOW_TIMER = 1;
inline constexpr UINT SHOW_TICK_MS = 100;

LRESULT CALLBACK SCREENSAVERPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL CALLBACK FALSECONFIGUREDIALOG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
