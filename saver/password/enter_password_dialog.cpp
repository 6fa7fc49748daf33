// The Enter Password dialog keeps the activation and refuses to be closed or switched away
// from, except while its own Invalid Password box is up. It takes the stored password, or the
// login password when the user chose it (login_entry.cpp).
#include "password/login_entry.h"
#include "password/password_dialogs.h"
#include "password/password_encoding.h"
#include "password/password_gate.h"
#include "password/stored_password.h"
#include "resources/resource_ids.h"

BOOL InvalidPasswordShowing = FALSE;

namespace {

void CentreOnScreen(HWND dialog)
{
    RECT frame;
    GetWindowRect(dialog, &frame);
    const int16_t width = GetSystemMetrics(SM_CXSCREEN);
    const int16_t height = GetSystemMetrics(SM_CYSCREEN);
    const auto x = static_cast<int16_t>(width / 2 + (frame.left - frame.right) / 2);
    const auto y = static_cast<int16_t>(height / 2 + (frame.top - frame.bottom) / 2);
    MoveWindow(dialog, x, y, static_cast<int16_t>(frame.right - frame.left),
               static_cast<int16_t>(frame.bottom - frame.top), FALSE);
}

BOOL OnInitDialog(HWND dialog)
{
    LoginEntry = LoginPasswordInForce();
    LoginCheckRunning = FALSE;
    SendDlgItemMessage(dialog, PASSWORD_ICON, STM_SETICON, LoadIcon(0, IDI_EXCLAMATION), 0);
    SetWindowText(dialog, SAVER_CAPTION);
    CentreOnScreen(dialog);
    PostMessage(GetDlgItem(dialog, PASSWORD_EDIT), EM_LIMITTEXT,
                LoginEntry ? LOGIN_PASSWORD_CHARS : PASSWORD_CHARS, 0);
    if (LoginEntry) {
        PrepareLoginEntry(dialog);
    }
    ShowWindow(dialog, SW_SHOWNORMAL);
    EnableMenuItem(GetSystemMenu(dialog, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_DISABLED | MF_GRAYED);
    return TRUE;
}

BOOL EntryMatches(HWND dialog)
{
    PasswordText entry{};
    GetDlgItemText(dialog, PASSWORD_EDIT, entry.data(), static_cast<int16_t>(entry.size()));
    PasswordText stored{};
    ReadPasswordInForce(stored);
    ScramblePassword(entry.data());
    return lstrcmpi(stored.data(), entry.data()) == 0;
}

void ShowInvalidPassword(HWND dialog)
{
    const auto instance = static_cast<HINSTANCE>(GetWindowWord(dialog, GWW_HINSTANCE));
    FARPROC boxProc = MakeProcInstance(reinterpret_cast<FARPROC>(DLGINVALIDPASSWORD), instance);
    if (boxProc == nullptr) {
        return;
    }
    InvalidPasswordShowing = TRUE;
    DialogBox(instance, MAKEINTRESOURCE(INVALID_PASSWORD_DIALOG), dialog,
              reinterpret_cast<DLGPROC>(boxProc));
    InvalidPasswordShowing = FALSE;
    FreeProcInstance(boxProc);
}

BOOL OnCancel(HWND dialog)
{
    GetSystemMenu(dialog, TRUE);
    EndDialog(dialog, 0);
    return FALSE;
}

// A wrong entry gets no second try in this dialog: the next wake asks again.
BOOL OnWrongEntry(HWND dialog)
{
    ShowInvalidPassword(dialog);
    return OnCancel(dialog);
}

BOOL OnOk(HWND dialog)
{
    if (LoginEntry) {
        BeginLoginEntry(dialog);
        return TRUE;
    }
    if (EntryMatches(dialog)) {
        EndDialog(dialog, 1);
        return TRUE;
    }
    return OnWrongEntry(dialog);
}

// Only the right login password ends the dialog with 1; an account the system refuses, or a
// check that could not run, leaves it up with the reason, and the lock stays.
BOOL OnLoginVerdict(HWND dialog, WPARAM verdict)
{
    switch (EndLoginEntry(dialog, verdict)) {
        case LOGIN_ACCEPTED:
            EndDialog(dialog, 1);
            return TRUE;
        case LOGIN_REFUSED:
            return OnWrongEntry(dialog);
        default:
            return TRUE;
    }
}

BOOL OnSysCommand(WPARAM command)
{
    switch (command) {
        case SC_NEXTWINDOW:
        case SC_PREVWINDOW:
            return InvalidPasswordShowing ? FALSE : TRUE;
        case SC_CLOSE:
        case SC_TASKLIST:
        case SC_HOTKEY:
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace

BOOL CALLBACK DLGGETPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    // The verdict's message is registered at run time, so it cannot be a case of the switch.
    if (LoginCheckRunning && LoginCheckMessage != 0 && message == LoginCheckMessage) {
        return OnLoginVerdict(dialog, wParam);
    }
    switch (message) {
        case WM_INITDIALOG:
            return OnInitDialog(dialog);
        case WM_ACTIVATE:
        case WM_ACTIVATEAPP:
        case WM_NCACTIVATE:
            // Losing the activation is refused, unless to the Invalid Password box.
            return wParam == 0 && !InvalidPasswordShowing ? TRUE : FALSE;
        case WM_SYSCOMMAND:
            return OnSysCommand(wParam);
        case WM_COMMAND:
            // Neither OK nor Cancel is taken while a check runs: its verdict is awaited.
            if (LoginCheckRunning && (wParam == IDOK || wParam == IDCANCEL)) {
                return TRUE;
            }
            if (wParam == IDOK) {
                return OnOk(dialog);
            }
            if (wParam == IDCANCEL) {
                return OnCancel(dialog);
            }
            return FALSE;
        default:
            return FALSE;
    }
}
