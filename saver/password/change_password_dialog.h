// The Change Password dialog: sets, changes or clears the screen-saver password that all screen
// savers of the system share. Run by the configuration dialog's Set Password button.
#pragma once

#include <windows.h>

// The help context of "control.hlp" that explains the password.
inline constexpr DWORD PASSWORD_HELP_CONTEXT = 9000;

// The result of the last help request of the dialog; not 0 once help was started. Not cleared
// when the dialog ends.
extern BOOL PasswordHelpStarted;

BOOL CALLBACK DLGCHANGEPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
