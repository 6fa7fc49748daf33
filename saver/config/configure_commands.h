// What the configuration dialog does for each command and for its cycle-delay arrows.
#pragma once

#include <windows.h>

// The delay shown in its text control, as a blank and the number.
void ShowCycleDelay(HWND dialog);
BOOL OnConfigureCommand(HWND dialog, WPARAM id, LPARAM lParam);
BOOL OnCycleDelayArrows(HWND dialog, WPARAM code, LPARAM lParam);
