// The module globals that every subsystem of the saver reads: the instance, the saver window,
// the saver's section name and the registered help message.
#pragma once

#include <windows.h>

#include <array>

extern HINSTANCE AppInstance;
extern HWND SaverWindow;                   // 0 in configuration mode
extern std::array<char, 40> SaverSection;  // string 1007, "ScreenSaver.Brevanto"
extern UINT HelpMessage;                   // 0 when its registration failed
