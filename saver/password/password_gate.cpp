/*
 * Lets the saver close at once when protection is off, and otherwise runs the modal password
 * dialog and turns its result into yes or no. SaverSection, PasswordFlagKey and ProfileFile must
 * be filled before either function is called, since the flag is looked up through them.
 */
#include "password/password_gate.h"

#include "host/saver_globals.h"
#include "password/password_dialogs.h"
#include "resources/resource_ids.h"
#include "settings/settings_store.h"

// Read from the file at every request: the in-memory settings may be older.
BOOL PasswordProtected()
{
    return GetPrivateProfileInt(SaverSection.data(), PasswordFlagKey.data(), 0,
                                ProfileFile.data()) != 0;
}

BOOL AskPassword(HWND window)
{
    if (!PasswordProtected()) {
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
    // Only a result of 1 opens the gate, so 0 and the -1 of a dialog that failed to open both keep
    // the saver running.
    return result == 1 ? TRUE : FALSE;
}
