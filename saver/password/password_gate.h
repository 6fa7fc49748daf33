// The password gate: asks for the screen-saver password, when protection is on, before the
// saver may close.
#pragma once

#include <windows.h>

// Whether protection is on, read from the file at every call.
BOOL PasswordProtected();

// TRUE when the saver may close: protection is off, or the right password was entered. FALSE
// after a wrong entry, Cancel, or when the dialog could not be run.
BOOL AskPassword(HWND window);
