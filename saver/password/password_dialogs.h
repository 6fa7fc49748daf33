// The Enter Password dialog that the gate runs, and the Invalid Password box that follows a
// wrong entry.
#pragma once

#include <windows.h>

// The caption that the password dialogs and their message boxes carry.
inline constexpr LPCSTR SAVER_CAPTION = "Brevanto Calendar";
// 1 while the Enter Password dialog shows the Invalid Password box.
extern BOOL InvalidPasswordShowing;
// 0 from the start of the Invalid Password box until it ends.
extern BOOL InvalidPasswordClosing;

BOOL CALLBACK DLGGETPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL CALLBACK DLGINVALIDPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
