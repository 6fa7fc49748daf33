// IsDialogMessage, the dialog keyboard interface: Tab and Shift+Tab over the WS_TABSTOP
// controls, the arrows inside a group, Enter for the default push button (or IDOK), Escape for
// IDCANCEL, and '&' mnemonics of buttons and static texts. The message-filter hook sees every
// message first, with MSGF_DIALOGBOX; a control that asks for a key through WM_GETDLGCODE
// gets it.
#include <string>

#include "controls/button.h"
#include "controls/control_paint.h"
#include "dialogs/dialog_support.h"
#include "win16/far_pointer.h"
#include "win16/kernel.h"

namespace user {
namespace {

// Turns a dialog's key messages into focus moves, commands and button clicks. IsDialogMessage
// filters the message, checks that it belongs to the dialog and hands key presses to handle_key
// and characters to handle_mnemonic; both report whether they consumed it, and what they leave is
// translated and dispatched here. No state is kept between calls: the focus, the default button
// and the control's wishes are asked for afresh.
LONG style_of(HWND window)
{
    return GetWindowLong(window, GWL_STYLE);
}

bool usable(HWND window)
{
    return IsWindowVisible(window) && IsWindowEnabled(window);
}

LRESULT dialog_code(HWND control, MSG* msg)
{
    return control != 0 ? SendMessage(control, WM_GETDLGCODE, 0, PtrToLParam(msg)) : 0;
}

// The id is sent even when the dialog has no such control, as Escape may do in a box without a
// Cancel button; the control half of lParam is then 0.
void command(HWND dialog, int16_t id)
{
    HWND control = GetDlgItem(dialog, id);
    SendMessage(dialog, WM_COMMAND, static_cast<WPARAM>(id), MAKELPARAM(control, BN_CLICKED));
}

void press_enter(HWND dialog, MSG* msg)
{
    HWND focus = GetFocus();
    // The focused default button wins over DM_GETDEFID, because note_control_focus moves the
    // default look to a focused push button without changing the recorded default id.
    if (focus != 0 && IsChild(dialog, focus) && (dialog_code(focus, msg) & DLGC_DEFPUSHBUTTON)) {
        command(dialog, GetDlgCtrlID(focus));
        return;
    }
    LRESULT default_id = SendMessage(dialog, DM_GETDEFID, 0, 0);
    if (HIWORD(default_id) != DC_HASDEFID) {
        command(dialog, IDOK);
        return;
    }
    HWND button = GetDlgItem(dialog, static_cast<int16_t>(LOWORD(default_id)));
    if (button != 0 && !IsWindowEnabled(button)) {
        MessageBeep(0);
        return;
    }
    command(dialog, static_cast<int16_t>(LOWORD(default_id)));
}

// Arrows keep the focus inside the group; static texts are passed over. An automatic radio
// button reached this way checks itself.
void move_in_group(HWND dialog, bool previous)
{
    HWND focus = GetFocus();
    HWND target = focus;
    // GetNextDlgGroupItem wraps, so the walk normally ends back at the focus. It may never get
    // there when the focus lies inside a child or is itself unusable, and the bound of 256 then
    // ends it.
    for (int tries = 0; tries < 256; ++tries) {
        target = GetNextDlgGroupItem(dialog, target, previous);
        if (target == focus || target == 0 || !(dialog_code(target, nullptr) & DLGC_STATIC)) {
            break;
        }
    }
    if (target == 0 || target == focus) {
        return;
    }
    SendMessage(dialog, WM_NEXTDLGCTL, target, TRUE);
    if (button_kind(target) == BS_AUTORADIOBUTTON &&
        (dialog_code(target, nullptr) & DLGC_RADIOBUTTON) &&
        SendMessage(target, BM_GETCHECK, 0, 0) == BST_UNCHECKED) {
        click_button(target);
    }
}

bool handle_key(HWND dialog, MSG* msg)
{
    LRESULT wants = dialog_code(msg->hwnd, msg);
    if (wants & DLGC_WANTMESSAGE) {
        return false;
    }
    switch (msg->wParam) {
        case VK_TAB:
            if (wants & DLGC_WANTTAB) {
                return false;
            }
            SendMessage(dialog, WM_NEXTDLGCTL, GetKeyState(VK_SHIFT) < 0 ? 1 : 0, 0);
            return true;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
            if (wants & DLGC_WANTARROWS) {
                return false;
            }
            move_in_group(dialog, msg->wParam == VK_LEFT || msg->wParam == VK_UP);
            return true;
        case VK_RETURN:
            press_enter(dialog, msg);
            return true;
        case VK_ESCAPE:
            command(dialog, IDCANCEL);
            return true;
        default:
            return false;
    }
}

char upper(char c)
{
    char buffer[2] = {c, 0};
    AnsiUpper(buffer);
    return buffer[0];
}

// Only the first single '&' counts, and key must already be in upper case. In "A && &B" the
// doubled pair is skipped as a literal ampersand and 'B' is compared; a trailing '&' marks
// nothing.
bool has_mnemonic(const std::string& text, char key)
{
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') {
            continue;
        }
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return upper(text[i + 1]) == key;
    }
    return false;
}

bool takes_mnemonic(HWND control)
{
    char class_name[16] = {};
    GetClassName(control, class_name, sizeof class_name);
    if (lstrcmpi(class_name, "STATIC") == 0) {
        LONG style = style_of(control);
        return !(style & SS_NOPREFIX) && (style & 0x0F) != SS_ICON;
    }
    return lstrcmpi(class_name, "BUTTON") == 0;
}

// A static text or group box hands the focus on to the next control that takes it.
void focus_after(HWND dialog, HWND label)
{
    // The search does not wrap: a label after the last tab stop leaves the focus where it is,
    // though handle_mnemonic still reports the key as used.
    for (HWND next = GetWindow(label, GW_HWNDNEXT); next != 0;
         next = GetWindow(next, GW_HWNDNEXT)) {
        if (usable(next) && (style_of(next) & WS_TABSTOP)) {
            SendMessage(dialog, WM_NEXTDLGCTL, next, TRUE);
            return;
        }
    }
}

void activate_mnemonic(HWND dialog, HWND control)
{
    LRESULT code = dialog_code(control, nullptr);
    if (code & DLGC_STATIC) {
        focus_after(dialog, control);
        return;
    }
    // Push buttons are clicked without being given the focus here; other buttons, such as check
    // boxes, take it first.
    if (!(code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
        SendMessage(dialog, WM_NEXTDLGCTL, control, TRUE);
    }
    click_button(control);
}

bool handle_mnemonic(HWND dialog, char key)
{
    std::vector<HWND> children = dialog_children(dialog);
    if (children.empty()) {
        return false;
    }
    HWND focus = GetFocus();
    size_t start = 0;
    for (size_t i = 0; i < children.size(); ++i) {
        if (children[i] == focus || IsChild(children[i], focus)) {
            start = i + 1;
        }
    }
    char wanted = upper(key);
    // The search starts after the focused control and tries that one last, so controls sharing a
    // letter take turns. With 5 children and the focus at index 3 the order is 4, 0, 1, 2, 3.
    for (size_t step = 0; step < children.size(); ++step) {
        HWND child = children[(start + step) % children.size()];
        if (usable(child) && takes_mnemonic(child) && has_mnemonic(window_text(child), wanted)) {
            activate_mnemonic(dialog, child);
            return true;
        }
    }
    return false;
}

bool for_dialog(HWND dialog, HWND window)
{
    return window != 0 && (window == dialog || IsChild(dialog, window));
}

}  // namespace

}  // namespace user

BOOL WINAPI IsDialogMessage(HWND dialog, MSG* msg)
{
    if (msg == nullptr) {
        return FALSE;
    }
    if (CallMsgFilter(msg, MSGF_DIALOGBOX)) {
        return TRUE;
    }
    if (!user::for_dialog(dialog, msg->hwnd)) {
        return FALSE;
    }
    bool handled = false;
    switch (msg->message) {
        case WM_KEYDOWN:
            handled = user::handle_key(dialog, msg);
            break;
        case WM_CHAR:
            // A control that wants characters keeps them, so typing in an edit control triggers no
            // mnemonic; WM_SYSCHAR below does not ask.
            if (!(user::dialog_code(msg->hwnd, msg) & (DLGC_WANTCHARS | DLGC_WANTMESSAGE))) {
                handled = user::handle_mnemonic(dialog, static_cast<char>(msg->wParam));
            }
            break;
        case WM_SYSCHAR:
            handled = user::handle_mnemonic(dialog, static_cast<char>(msg->wParam));
            break;
        default:
            break;
    }
    // TRUE means the caller must not dispatch the message again. Translating an unused key press
    // is what posts the WM_CHAR that reaches handle_mnemonic later.
    if (!handled) {
        TranslateMessage(msg);
        DispatchMessage(msg);
    }
    return TRUE;
}
