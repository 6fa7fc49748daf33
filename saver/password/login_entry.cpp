// The login password's entry: the prompt, the check begun under the hourglass, the verdict's
// traces wiped.
#include "password/login_entry.h"

#include <array>
#include <cstring>

#include "config/wait_cursor.h"
#include "resources/resource_ids.h"

BOOL LoginEntry = FALSE;
BOOL LoginCheckRunning = FALSE;
UINT LoginCheckMessage = 0;

namespace {

constexpr LPCSTR LOGIN_PROMPT =
    "The screen saver you are using is password protected.  You must type in your login "
    "password to turn it off.";

using LoginText = std::array<char, LOGIN_PASSWORD_CHARS + 1>;

// The message is the template's first control; it has no identifier of its own.
HWND MessageText(HWND dialog)
{
    return GetWindow(dialog, GW_CHILD);
}

// The template's message reaches past the dialog's right edge, which its own text never meets;
// a reason's longer lines would be cut there. It ends as far from the edge as the icon starts.
void FitMessage(HWND dialog)
{
    const HWND message = MessageText(dialog);
    RECT client{};
    GetClientRect(dialog, &client);
    RECT frame{};
    GetWindowRect(message, &frame);
    POINT origin{frame.left, frame.top};
    ScreenToClient(dialog, &origin);
    RECT margin{0, 0, 3, 0};
    MapDialogRect(dialog, &margin);
    MoveWindow(message, origin.x, origin.y,
               static_cast<int16_t>(client.right - margin.right - origin.x),
               static_cast<int16_t>(frame.bottom - frame.top), FALSE);
}

}  // namespace

void PrepareLoginEntry(HWND dialog)
{
    LoginCheckMessage = RegisterWindowMessage(LOGINCHECKMSGSTRING);
    FitMessage(dialog);
    SetWindowText(MessageText(dialog), LOGIN_PROMPT);
    const HWND edit = GetDlgItem(dialog, PASSWORD_EDIT);
    const LONG style = GetWindowLong(edit, GWL_STYLE);
    SetWindowLong(edit, GWL_STYLE, (style & ~(ES_UPPERCASE | ES_LOWERCASE)) | ES_AUTOHSCROLL);
}

void BeginLoginEntry(HWND dialog)
{
    if (LoginCheckRunning) {
        return;
    }
    LoginText entry{};
    GetDlgItemText(dialog, PASSWORD_EDIT, entry.data(), static_cast<int16_t>(entry.size()));
    const BOOL begun = BeginLoginCheck(dialog, entry.data());
    explicit_bzero(entry.data(), entry.size());
    if (!begun) {
        return;
    }
    LoginCheckRunning = TRUE;
    ShowWaitCursor(dialog);
}

WPARAM EndLoginEntry(HWND dialog, WPARAM verdict)
{
    LoginCheckRunning = FALSE;
    RestoreCursor();
    SetDlgItemText(dialog, PASSWORD_EDIT, "");
    if (verdict == LOGIN_ACCOUNTREFUSED || verdict == LOGIN_UNAVAILABLE) {
        std::array<char, 512> reason{};
        GetLoginCheckReason(reason.data(), static_cast<int16_t>(reason.size()));
        SetWindowText(MessageText(dialog), reason.data());
        SetFocus(GetDlgItem(dialog, PASSWORD_EDIT));
    }
    return verdict;
}
