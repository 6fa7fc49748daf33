// The About box: the saver's name, version and credits, and its icon.
#pragma once

#include <windows.h>

BOOL CALLBACK ABOUTBOXPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
