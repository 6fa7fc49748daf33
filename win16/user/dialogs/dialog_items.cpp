// The functions that reach a dialog's controls by their identifiers.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "dialogs/dialog_support.h"
#include "win16/far_pointer.h"

// Finds controls by walking the dialog's children and comparing ids, then works by sending them
// messages. Text, number and button functions all go through SendDlgItemMessage, except
// CheckRadioButton, which visits the children itself. If two controls share an id, GetDlgItem
// returns the first, and a missing control makes the send yield 0.
HWND WINAPI GetDlgItem(HWND dialog, int16_t id)
{
    for (HWND child : user::dialog_children(dialog)) {
        if (GetDlgCtrlID(child) == id) {
            return child;
        }
    }
    return 0;
}

LRESULT WINAPI SendDlgItemMessage(HWND dialog, int16_t id, UINT message, WPARAM wParam,
                                  LPARAM lParam)
{
    HWND control = GetDlgItem(dialog, id);
    return control != 0 ? SendMessage(control, message, wParam, lParam) : 0;
}

void WINAPI SetDlgItemText(HWND dialog, int16_t id, LPCSTR text)
{
    SendDlgItemMessage(dialog, id, WM_SETTEXT, 0, PtrToLParam(text != nullptr ? text : ""));
}

int16_t WINAPI GetDlgItemText(HWND dialog, int16_t id, LPSTR buffer, int16_t size)
{
    if (buffer == nullptr || size <= 0) {
        return 0;
    }
    // Emptied first, so a missing control leaves a valid empty string. GetDlgItemInt relies on
    // this when it parses its buffer.
    buffer[0] = 0;
    return static_cast<int16_t>(
        SendDlgItemMessage(dialog, id, WM_GETTEXT, static_cast<WPARAM>(size), PtrToLParam(buffer)));
}

void WINAPI SetDlgItemInt(HWND dialog, int16_t id, UINT value, BOOL isSigned)
{
    // Fits the longest 16-bit value: "-32768" takes six characters and the terminator.
    char text[8];
    if (isSigned) {
        // The bits are reread as signed, so 65535 is written as "-1"; the unsigned branch writes
        // "65535".
        std::snprintf(text, sizeof text, "%d", static_cast<int16_t>(value));
    } else {
        std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(value));
    }
    SetDlgItemText(dialog, id, text);
}

// Reads the number in the item's text: blanks around it allowed, nothing else; a value outside
// the 16-bit range of the kind asked for is not translated.
UINT WINAPI GetDlgItemInt(HWND dialog, int16_t id, BOOL* translated, BOOL isSigned)
{
    if (translated != nullptr) {
        *translated = FALSE;
    }
    char text[32];
    GetDlgItemText(dialog, id, text, sizeof text);
    const char* p = text;
    while (*p == ' ' || *p == '\t') {
        ++p;
    }
    bool negative = *p == '-';
    // A minus sign is refused for unsigned reads, even in "-0".
    if (negative && !isSigned) {
        return 0;
    }
    if (negative || *p == '+') {
        ++p;
    }
    // At least one digit must follow the sign, so an empty text or a lone "-" is not translated.
    if (*p < '0' || *p > '9') {
        return 0;
    }
    long value = 0;
    while (*p >= '0' && *p <= '9') {
        value = value * 10 + (*p++ - '0');
        // Checked after every digit, so a long row of digits stops here before the long can
        // overflow.
        if (value > 65535) {
            return 0;
        }
    }
    while (*p == ' ' || *p == '\t') {
        ++p;
    }
    if (*p != 0) {
        return 0;
    }
    if (negative) {
        value = -value;
    }
    // The sign is applied before this test, so "-32768" passes while "32768" fails as signed and
    // passes as unsigned.
    if (isSigned ? (value < -32768 || value > 32767) : value > 65535) {
        return 0;
    }
    if (translated != nullptr) {
        *translated = TRUE;
    }
    // A negative number comes back as its 16-bit pattern: "-5" gives 65531, which the caller casts
    // to a signed type. A returned 0 is told from a failure only by translated.
    return static_cast<UINT>(value);
}

void WINAPI CheckDlgButton(HWND dialog, int16_t id, UINT check)
{
    SendDlgItemMessage(dialog, id, BM_SETCHECK, check, 0);
}

UINT WINAPI IsDlgButtonChecked(HWND dialog, int16_t id)
{
    return static_cast<UINT>(SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0));
}

// The identifiers, not the order of the controls, say which buttons belong to the range.
void WINAPI CheckRadioButton(HWND dialog, int16_t first, int16_t last, int16_t check)
{
    for (HWND child : user::dialog_children(dialog)) {
        int16_t id = GetDlgCtrlID(child);
        if (id >= first && id <= last) {
            // Every other button in the range is cleared, and if check lies outside the range all
            // of them are.
            SendMessage(child, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
        }
    }
}

int16_t WINAPI GetDlgCtrlID(HWND window)
{
    // The id word is read as signed to match the int16_t ids it is compared with, so a stored
    // 65535 is found as -1.
    return IsWindow(window) ? static_cast<int16_t>(GetWindowWord(window, GWW_ID)) : 0;
}
