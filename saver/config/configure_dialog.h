// The configuration dialog's procedure.
#pragma once

#include <windows.h>

BOOL CALLBACK SCREENSAVERCONFIGUREDIALOG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
