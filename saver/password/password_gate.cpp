// The gate and what it settles when the lock comes up.
#include "password/password_gate.h"

#include <win16/login.h>

#include "host/saver_globals.h"
#include "password/password_dialogs.h"
#include "resources/resource_ids.h"
#include "settings/settings_store.h"

// Settles once, when the lock comes up, whether it is protected and by which password, and keeps
// the answer in these globals. Until SettleLockProtection has run, or when it found no protection,
// the other functions look up the present settings instead. AskPassword runs the Enter Password
// dialog, which takes its password and its mode from here.
BOOL LockProtected = FALSE;
PasswordText LockPassword{};
BOOL LockLoginPassword = FALSE;

// Read from the file at every request: the in-memory settings may be older.
BOOL PasswordProtected()
{
    return GetPrivateProfileInt(SaverSection.data(), PasswordFlagKey.data(), 0,
                                ProfileFile.data()) != 0;
}

BOOL SettleLockProtection()
{
    LockProtected = PasswordProtected();
    LockPassword = {};
    LockLoginPassword = FALSE;
    if (LockProtected) {
        LockLoginPassword = IsLoginPasswordChosen();
        // With the login password chosen LockPassword stays empty, as the dialog then does not
        // call ReadPasswordInForce.
        if (!LockLoginPassword) {
            ReadStoredPassword(LockPassword);
        }
    }
    return LockProtected;
}

void ReadPasswordInForce(PasswordText& stored)
{
    if (LockProtected) {
        stored = LockPassword;
        return;
    }
    ReadStoredPassword(stored);
}

BOOL LoginPasswordInForce()
{
    return LockProtected ? LockLoginPassword : IsLoginPasswordChosen();
}

BOOL AskPassword(HWND window)
{
    if (!LockProtected && !PasswordProtected()) {
        return TRUE;
    }
    const auto instance = static_cast<HINSTANCE>(GetWindowWord(window, GWW_HINSTANCE));
    FARPROC dialogProc = MakeProcInstance(reinterpret_cast<FARPROC>(DLGGETPASSWORD), instance);
    if (dialogProc == nullptr) {
        return FALSE;
    }
    const int16_t result = DialogBox(instance, MAKEINTRESOURCE(ENTER_PASSWORD_DIALOG), window,
                                     reinterpret_cast<DLGPROC>(dialogProc));
    FreeProcInstance(dialogProc);
    // Only the dialog's 1 opens the gate: Cancel gives 0 and a failed DialogBox -1, and both keep
    // it closed.
    return result == 1 ? TRUE : FALSE;
}
