// The Enter Password dialog's way with the login password, when the user chose it: the entry
// goes to the system's check as typed, up to 255 characters, while the dialog waits under the
// hourglass, and the stored password is not consulted. What the verdict means for the dialog
// (it ends, or the Invalid Password box follows) stays with the dialog.
#pragma once

#include <win16/login.h>
#include <windows.h>

// A login password may be longer than the screen saver's own.
inline constexpr int16_t LOGIN_PASSWORD_CHARS = 255;

// TRUE while the Enter Password dialog that runs takes the login password.
extern BOOL LoginEntry;
// TRUE from the OK that began a check until its verdict came.
extern BOOL LoginCheckRunning;
// The verdict's message, registered when the dialog starts.
extern UINT LoginCheckMessage;

// At the dialog's start, after its own steps: the prompt that asks for the login password and
// an entry taken as typed, scrolled when it is longer than the field.
void PrepareLoginEntry(HWND dialog);

// OK: the entry goes to the check, and every copy of it here is wiped. A second OK while a
// check runs does nothing.
void BeginLoginEntry(HWND dialog);

// The verdict's message: the hourglass goes, the field is emptied, and a verdict that is no
// answer to the password (the account refused, or no check possible) is told in the dialog's
// message, the dialog staying up. Returns the verdict.
WPARAM EndLoginEntry(HWND dialog, WPARAM verdict);
