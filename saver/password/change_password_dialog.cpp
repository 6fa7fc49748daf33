// The Change Password dialog has two states, fixed when it starts: with a stored password the
// old one must be typed before the new fields open; without one only the new fields are used.
#include "password/change_password_dialog.h"

#include "host/saver_globals.h"
#include "password/password_dialogs.h"
#include "password/password_encoding.h"
#include "password/stored_password.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"
#include "settings/settings_store.h"

// Runs the dialog on shared state that OnInitDialog must fill first: the control handles in
// Controls and the stored, scrambled password. Notifications from the edit fields open or close
// the other fields and the OK button. OnOk then checks the old password, checks that the two new
// entries agree, and writes through StoreNewPassword before it ends the dialog. Help comes by the
// button or by the registered message.
BOOL PasswordHelpStarted = FALSE;

namespace {

struct CHANGEPASSWORDCONTROLS {
    HWND oldEdit;
    HWND newEdit;
    HWND retypeEdit;
    HWND okButton;
    HWND oldLabel;
    HWND newLabel;
    HWND retypeLabel;
};

CHANGEPASSWORDCONTROLS Controls{};
// The stored password as read at the start; empty means the no-password state.
PasswordText StoredPassword{};

// Scrambling never turns a character into a zero byte, so the first byte alone tells a set
// password from an empty one.
BOOL HasStoredPassword()
{
    return StoredPassword[0] != '\0';
}

void ReadField(HWND edit, PasswordText& text)
{
    GetWindowText(edit, text.data(), static_cast<int16_t>(text.size()));
}

BOOL FieldEmpty(HWND edit)
{
    PasswordText text{};
    ReadField(edit, text);
    return text[0] == '\0';
}

void EnableNewFields(BOOL enable)
{
    EnableWindow(Controls.newEdit, enable);
    EnableWindow(Controls.newLabel, enable);
    EnableWindow(Controls.retypeEdit, enable);
    EnableWindow(Controls.retypeLabel, enable);
}

void SetDefaultButton(HWND dialog, UINT id)
{
    SendMessage(dialog, DM_SETDEFID, id, 0);
}

BOOL OnInitDialog(HWND dialog)
{
    Controls.oldEdit = GetDlgItem(dialog, OLD_EDIT);
    Controls.newEdit = GetDlgItem(dialog, NEW_EDIT);
    Controls.retypeEdit = GetDlgItem(dialog, RETYPE_EDIT);
    Controls.okButton = GetDlgItem(dialog, IDOK);
    Controls.oldLabel = GetDlgItem(dialog, OLD_LABEL);
    Controls.newLabel = GetDlgItem(dialog, NEW_LABEL);
    Controls.retypeLabel = GetDlgItem(dialog, RETYPE_LABEL);
    for (HWND edit : {Controls.oldEdit, Controls.newEdit, Controls.retypeEdit}) {
        // Twenty characters and the terminator fill the 21 bytes of PasswordText, so ReadField
        // cuts nothing off.
        PostMessage(edit, EM_LIMITTEXT, PASSWORD_CHARS, 0);
    }
    ReadStoredPassword(StoredPassword);
    if (HasStoredPassword()) {
        EnableNewFields(FALSE);
        SetFocus(Controls.oldEdit);
    } else {
        EnableWindow(Controls.oldEdit, FALSE);
        EnableWindow(Controls.oldLabel, FALSE);
        // The default moves to Cancel before OK is disabled, so that Enter does not fall on a dead
        // button.
        SetDefaultButton(dialog, IDCANCEL);
        EnableWindow(Controls.okButton, FALSE);
        SetFocus(Controls.newEdit);
    }
    // FALSE keeps the focus set above; TRUE would let the dialog manager choose the control.
    return FALSE;
}

void OnOldPasswordChange()
{
    EnableNewFields(!FieldEmpty(Controls.oldEdit));
}

void OnNewPasswordChange(HWND dialog)
{
    // With a stored password OK opens even for an empty new field, since storing an empty text
    // clears the password. Without one there is nothing to clear, so OK needs text.
    if (HasStoredPassword()) {
        EnableWindow(Controls.okButton, TRUE);
        return;
    }
    const BOOL typed = !FieldEmpty(Controls.newEdit);
    SetDefaultButton(dialog, typed ? IDOK : IDCANCEL);
    EnableWindow(Controls.okButton, typed);
}

void ShowPasswordMessage(HWND dialog, LPCSTR text)
{
    MessageBox(dialog, text, PasswordCaption.data(), MB_OK | MB_ICONSTOP);
}

void QuitHelpIfStarted(HWND dialog)
{
    if (PasswordHelpStarted) {
        WinHelp(dialog, PasswordHelpFile.data(), HELP_QUIT, 0);
    }
}

// The new password is written before the dialog ends, so that a failed write is told and can
// be tried again: ending as if it were set would leave the saver guarded by no password.
BOOL StoreNewPassword(HWND dialog, PasswordText& newPassword)
{
    // Scrambled in place, so the buffer no longer holds the typed text; a retry works because OnOk
    // reads the fields again.
    ScramblePassword(newPassword.data());
    if (WritePrivateProfileString(PasswordSection.data(), PasswordKey.data(), newPassword.data(),
                                  ProfileFile.data())) {
        return TRUE;
    }
    std::array<char, 255> notSaved{};
    LoadString(AppInstance, STRING_PASSWORD_NOT_SAVED, notSaved.data(),
               static_cast<int16_t>(notSaved.size()));
    ShowPasswordMessage(dialog, notSaved.data());
    return FALSE;
}

BOOL OnOk(HWND dialog)
{
    PasswordText oldPassword{};
    PasswordText newPassword{};
    PasswordText retyped{};
    ReadField(Controls.oldEdit, oldPassword);
    // Only the scrambled form is stored, so the entry is brought to it before the comparison: "a"
    // becomes "A" (0x41), mixing in the length 1 gives 0x40, and the end byte 0x2A gives 0x6A,
    // "j".
    ScramblePassword(oldPassword.data());
    ReadField(Controls.newEdit, newPassword);
    ReadField(Controls.retypeEdit, retyped);

    if (HasStoredPassword() && lstrcmpi(oldPassword.data(), StoredPassword.data()) != 0) {
        ShowPasswordMessage(dialog, OldPasswordWrong.data());
        SetWindowText(Controls.newEdit, "");
        SetWindowText(Controls.retypeEdit, "");
        // Emptying the old field notifies the dialog, and OnOldPasswordChange then closes the new
        // fields again.
        SetWindowText(Controls.oldEdit, "");
        SetFocus(Controls.oldEdit);
        return FALSE;
    }
    // Case is ignored, as ScramblePassword upper-cases anyway: "Moon" and "moon" agree. Two empty
    // fields agree too, and storing them puts the next run in the no-password state.
    if (lstrcmpi(newPassword.data(), retyped.data()) != 0) {
        ShowPasswordMessage(dialog, PasswordMismatch.data());
        SetWindowText(Controls.newEdit, "");
        SetWindowText(Controls.retypeEdit, "");
        SetFocus(Controls.newEdit);
        return FALSE;
    }
    if (!StoreNewPassword(dialog, newPassword)) {
        return FALSE;
    }
    EndDialog(dialog, 1);
    // EndDialog only marks the dialog to end, so its window can still be handed to WinHelp here.
    QuitHelpIfStarted(dialog);
    return TRUE;
}

BOOL OnCancel(HWND dialog)
{
    EndDialog(dialog, 0);
    QuitHelpIfStarted(dialog);
    return FALSE;
}

BOOL OnHelp(HWND dialog)
{
    PasswordHelpStarted =
        WinHelp(dialog, PasswordHelpFile.data(), HELP_CONTEXT, PASSWORD_HELP_CONTEXT);
    if (!PasswordHelpStarted) {
        MessageBox(dialog, HelpMemory.data(), SAVER_CAPTION, MB_OK);
    }
    return FALSE;
}

BOOL OnCommand(HWND dialog, WPARAM id)
{
    switch (id) {
        case OLD_EDIT:
            OnOldPasswordChange();
            return FALSE;
        case NEW_EDIT:
            OnNewPasswordChange(dialog);
            return FALSE;
        case IDOK:
            return OnOk(dialog);
        case IDCANCEL:
            return OnCancel(dialog);
        case PASSWORD_HELP_BUTTON:
            return OnHelp(dialog);
        default:
            return FALSE;
    }
}

}  // namespace

// HelpMessage stays 0 when its registration failed, and 0 is also WM_NULL, so it is tested before
// the comparison.
BOOL CALLBACK DLGCHANGEPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    // The help message is registered at run time, so it cannot be a case of the switch.
    if (HelpMessage != 0 && message == HelpMessage) {
        return OnHelp(dialog);
    }
    switch (message) {
        case WM_INITDIALOG:
            return OnInitDialog(dialog);
        case WM_COMMAND:
            return OnCommand(dialog, wParam);
        default:
            return FALSE;
    }
}
