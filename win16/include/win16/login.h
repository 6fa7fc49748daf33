// The login password: an extension of this platform to the API, so that a screen saver can
// take the password its user logs in with instead of a password of its own. Not in windows.h:
// a module that uses it includes this header.
//
// The check runs outside the message loop, since the system can take seconds to refuse a
// password: BeginLoginCheck starts it and returns at once, and the verdict comes later as the
// message registered under LOGINCHECKMSGSTRING, posted to the window given, with the verdict
// in wParam and 0 in lParam. One check runs at a time.
#pragma once

#include "win16/types.h"

// The name to give RegisterWindowMessage for the number of the verdict's message.
#define LOGINCHECKMSGSTRING "vornelix_LoginChecked"

// The verdicts, in wParam of the message.
#define LOGIN_ACCEPTED 1        // the password is right, and the account may log in now
#define LOGIN_REFUSED 2         // the password is wrong
#define LOGIN_ACCOUNTREFUSED 3  // the password is right, but the account may not log in now
#define LOGIN_UNAVAILABLE 4     // the system could not check the password

// Whether the user chose to unlock with the login password: LoginPassword in the [Vornelix]
// section of win.ini, anything but 0; for a saver that a lock keeper started again, the choice
// as it stood when the lock began.
BOOL WINAPI IsLoginPasswordChosen(void);

// Begins checking typed, as the user typed it (no change of case), as the login password of
// the user running the program. The text is not kept: the caller may wipe it on return. TRUE
// when the verdict's message will be posted to notify; FALSE, and nothing begun, while another
// check runs or when notify is no window.
BOOL WINAPI BeginLoginCheck(HWND notify, LPCSTR typed);

// Copies why the last verdict was given (a sentence or two for the user, such as why the
// system could not check) into buffer, cut to size - 1 characters and ended by a NUL; returns
// the number of characters copied. Empty before the first verdict.
int16_t WINAPI GetLoginCheckReason(LPSTR buffer, int16_t size);
