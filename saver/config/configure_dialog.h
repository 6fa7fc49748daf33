// The configuration dialog: every setting shown and changed in memory, written by OK only, and
// the buttons that run Change Password, the image directory dialog, the wallpaper export, help
// and the About box.
#pragma once

#include <windows.h>

// The dialog's controls that have a meaning of their own; the radio buttons' identifiers are
// the values of displayMode and colorFlag.
inline constexpr int16_t CYCLE_DELAY_TEXT = 2007;
inline constexpr int16_t CYCLE_DELAY_ARROWS = 2009;
inline constexpr int16_t PASSWORD_CHECK_BOX = 108;
inline constexpr int16_t SET_PASSWORD_BUTTON = 109;
inline constexpr int16_t HELP_BUTTON = 1000;
inline constexpr int16_t ABOUT_BUTTON = 1002;
inline constexpr int16_t WALLPAPER_BUTTON = 2021;
inline constexpr int16_t DIRECTORY_BUTTON = 2022;

// Taken when the dialog starts.
extern HWND OkButton;
extern HWND SetPasswordButton;

BOOL CALLBACK SCREENSAVERCONFIGUREDIALOG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Checks one radio button of each group from the settings, Cycle and Color for values outside
// their groups; the settings themselves are left as they are.
void CheckOptionButtons(HWND dialog);
