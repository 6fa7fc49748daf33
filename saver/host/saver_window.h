// The saver window: one black, topmost popup of the screen's size.
#pragma once

#include <windows.h>

inline constexpr LPCSTR SAVER_CLASS = "WindowsScreenSaverClass";

// 1 when SaverWindow exists; 0 when another instance of the module runs (nothing is made, and
// one line on standard error says why), or when the class or the window cannot be made.
BOOL CreateSaverWindow(HINSTANCE instance, HINSTANCE previous);
