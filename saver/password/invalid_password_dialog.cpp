// The Invalid Password box: one OK button; it can be closed, but not switched away from.
#include "password/password_dialogs.h"
#include "resources/resource_ids.h"

// Refuses to give up the activation while InvalidPasswordClosing is 0: OnInitDialog clears the
// flag, and a command sets it and ends the box.
BOOL InvalidPasswordClosing = FALSE;

namespace {

BOOL OnInitDialog(HWND dialog)
{
    // After an earlier box the flag still stands at 1.
    InvalidPasswordClosing = FALSE;
    SendDlgItemMessage(dialog, PASSWORD_ICON, STM_SETICON, LoadIcon(0, IDI_HAND), 0);
    ShowWindow(dialog, SW_SHOWNORMAL);
    SetWindowText(dialog, SAVER_CAPTION);
    return TRUE;
}

BOOL OnSysCommand(WPARAM command)
{
    switch (command) {
        case SC_NEXTWINDOW:
        case SC_PREVWINDOW:
        case SC_TASKLIST:
        case SC_HOTKEY:
            return TRUE;
        // SC_CLOSE comes here too and keeps its usual handling.
        default:
            return FALSE;
    }
}

}  // namespace

BOOL CALLBACK DLGINVALIDPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
        case WM_INITDIALOG:
            return OnInitDialog(dialog);
        case WM_COMMAND:
            // Set before EndDialog, since ending the box takes its activation away and
            // WM_NCACTIVATE must let that pass.
            InvalidPasswordClosing = TRUE;
            EndDialog(dialog, 1);
            return TRUE;
        case WM_NCACTIVATE:
            return wParam == 0 && !InvalidPasswordClosing ? TRUE : FALSE;
        case WM_SYSCOMMAND:
            return OnSysCommand(wParam);
        default:
            return FALSE;
    }
}
