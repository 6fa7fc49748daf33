// The configuration dialog: every setting shown and changed in memory, written by OK only, and
// the buttons that run Change Password, the image directory dialog, the wallpaper export, help
// and the About box.
#pragma once

#include <windows.h>

#include "resources/resource_ids.h"

// Taken when the dialog starts.
extern HWND OkButton;
extern HWND SetPasswordButton;

BOOL CALLBACK SCREENSAVERCONFIGUREDIALOG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Checks one radio button of each group from the settings, Cycle and Color for values outside
// their groups; the settings themselves are left as they are.
void CheckOptionButtons(HWND dialog);
