// The password gate: asks for the screen-saver password, when protection is on, before the
// saver may close.
#pragma once

#include <windows.h>

#include "password/password_dialogs.h"
#include "password/stored_password.h"

// Whether protection is on, read from the file at every call.
BOOL PasswordProtected();

// The protection, the password and the choice of the login password in force when the saver's
// lock came up; FALSE and empty until SettleLockProtection.
extern BOOL LockProtected;
extern PasswordText LockPassword;
extern BOOL LockLoginPassword;

// Takes the protection, the stored password and the choice of the login password as they stand
// when the lock comes up, and returns whether the lock is protected. From then on the lock
// stays protected with that password whatever becomes of control.ini and win.ini meanwhile
// (emptied, rewritten without the saver's sections, the flag or the choice turned off): a file
// that loses its settings never opens the lock.
BOOL SettleLockProtection();

// The password that an entry must match: the one the lock came up with, when it came up
// protected; otherwise the one stored now.
void ReadPasswordInForce(PasswordText& stored);

// Whether the entry must be the login password rather than the stored one: as chosen when the
// lock came up, when it came up protected; otherwise as chosen now.
BOOL LoginPasswordInForce();

// TRUE when the saver may close: protection is off (now, and when the lock came up), or the
// right password was entered. FALSE after a wrong entry, Cancel, or when the dialog could not be
// run.
BOOL AskPassword(HWND window);
