// DefDlgProc, the window procedure of dialogs: it calls the dialog procedure first and does the
// default work for what that leaves: the background in the WM_CTLCOLOR brush, the focus kept
// across deactivation, Close turned into IDCANCEL, the default button (DM_GETDEFID,
// DM_SETDEFID), WM_NEXTDLGCTL and the dialog's font.
#include <unordered_map>

#include "controls/control_paint.h"
#include "dialogs/dialog_support.h"
#include "menus/system_menu.h"

namespace user {
namespace {

// Dialog records live in a map keyed by window, and a new dialog gets its record in two steps.
// expect_dialog parks a state in the single pending slot, and the first message DefDlgProc
// receives for an unknown window claims it through adopt. From then on each message goes to the
// dialog procedure first and, if left unhandled, to default_processing. WM_NCDESTROY removes the
// record and its font. With one slot, each expected dialog must be adopted or cancelled before the
// next is announced.
std::unordered_map<HWND, DialogState> dialogs;
DialogState pending;
bool has_pending = false;

// Messages arrive while CreateWindowEx is still running, before its caller knows the handle, so
// the record can only be filed here. The slot is emptied on use, or the next unknown window would
// take the same state. Null means the window has no record and gets plain DefWindowProc treatment.
DialogState* adopt(HWND dialog)
{
    auto found = dialogs.find(dialog);
    if (found != dialogs.end()) {
        return &found->second;
    }
    if (!has_pending) {
        return nullptr;
    }
    has_pending = false;
    return &(dialogs[dialog] = pending);
}

// Messages whose answer is the dialog procedure's own result rather than DWL_MSGRESULT.
bool answers_directly(UINT message)
{
    return message == WM_INITDIALOG || message == WM_CTLCOLOR;
}

// When the focus is outside the dialog, the control saved earlier is kept.
void save_focus(HWND dialog, DialogState& state)
{
    HWND focus = GetFocus();
    if (focus != 0 && IsChild(dialog, focus)) {
        state.saved_focus = focus;
    }
}

// An ended dialog keeps the focus on itself until it is gone.
void restore_focus(HWND dialog, DialogState& state)
{
    if (state.ended) {
        return;
    }
    HWND target = state.saved_focus;
    // The saved control may have been destroyed, moved elsewhere or disabled since; the first
    // control then stands in for it.
    if (target == 0 || !IsWindow(target) || !IsChild(dialog, target) || !IsWindowEnabled(target)) {
        target = first_dialog_control(dialog);
    }
    if (target != 0) {
        set_dialog_focus(target);
    }
}

// Asks the children themselves, so the answer follows the button's present style and not the
// recorded id.
HWND default_button(HWND dialog)
{
    for (HWND child : dialog_children(dialog)) {
        if (SendMessage(child, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) {
            return child;
        }
    }
    return 0;
}

// A recorded id wins over the buttons' styles. Id 1 comes back as 1 in the low word and
// DC_HASDEFID in the high word; 0 means there is no default.
LRESULT get_default_id(HWND dialog, const DialogState& state)
{
    if (state.has_default_id) {
        return MAKELRESULT(state.default_id, DC_HASDEFID);
    }
    HWND button = default_button(dialog);
    return button != 0 ? MAKELRESULT(GetDlgCtrlID(button), DC_HASDEFID) : 0;
}

LRESULT set_default_id(HWND dialog, DialogState& state, UINT id)
{
    HWND old_button = default_button(dialog);
    HWND new_button = GetDlgItem(dialog, static_cast<int16_t>(id));
    if (old_button != 0 && old_button != new_button) {
        SendMessage(old_button, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    }
    // The id is recorded even when no control bears it, and DM_GETDEFID will report it.
    state.default_id = id;
    state.has_default_id = true;
    // Only a control that reports itself as a plain push button is restyled; the style change
    // would turn another kind of button, such as a check box, into a push button.
    if (new_button != 0 && (SendMessage(new_button, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON)) {
        SendMessage(new_button, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    }
    return TRUE;
}

void next_control(HWND dialog, WPARAM wParam, LPARAM lParam)
{
    // A nonzero low word of lParam makes wParam the control's handle; otherwise wParam is a
    // direction, nonzero for the previous tab stop and 0 for the next.
    HWND target = LOWORD(lParam) != 0 ? static_cast<HWND>(wParam)
                                      : GetNextDlgTabItem(dialog, GetFocus(), wParam != 0);
    if (target != 0 && IsWindow(target)) {
        set_dialog_focus(target);
    }
}

void close_as_cancel(HWND dialog)
{
    HWND cancel = GetDlgItem(dialog, IDCANCEL);
    // A disabled Cancel button blocks closing with a beep, while a dialog without one still gets
    // IDCANCEL, with a control handle of 0.
    if (cancel != 0 && !IsWindowEnabled(cancel)) {
        MessageBeep(0);
        return;
    }
    PostMessage(dialog, WM_COMMAND, IDCANCEL, MAKELPARAM(cancel, BN_CLICKED));
}

LRESULT erase_background(HWND dialog, HDC dc)
{
    // Sent to the dialog itself, so it passes through DefDlgProc again and the dialog procedure
    // can choose the brush.
    auto brush =
        static_cast<HBRUSH>(SendMessage(dialog, WM_CTLCOLOR, dc, MAKELPARAM(dialog, CTLCOLOR_DLG)));
    if (brush == 0) {
        brush = default_control_brush(dc, CTLCOLOR_DLG);
    }
    RECT client;
    GetClientRect(dialog, &client);
    FillRect(dc, &client, brush);
    return 1;
}

LRESULT default_processing(HWND dialog, DialogState& state, UINT message, WPARAM wParam,
                           LPARAM lParam)
{
    switch (message) {
        case WM_ERASEBKGND:
            return erase_background(dialog, wParam);
        case WM_CTLCOLOR:
            return default_control_brush(wParam, static_cast<int16_t>(HIWORD(lParam)));
        case WM_SHOWWINDOW:
            if (!wParam) {
                save_focus(dialog, state);
            }
            return DefWindowProc(dialog, message, wParam, lParam);
        case WM_ACTIVATE:
            if (wParam != WA_INACTIVE) {
                restore_focus(dialog, state);
            } else {
                save_focus(dialog, state);
            }
            return 0;
        case WM_SETFOCUS:
            restore_focus(dialog, state);
            return 0;
        case WM_CLOSE:
            close_as_cancel(dialog);
            return 0;
        case WM_SYSCOMMAND:
            // The low four bits of wParam are used by the system and must be masked off before
            // comparing.
            if ((wParam & 0xFFF0) == SC_CLOSE && !system_command_enabled(dialog, SC_CLOSE)) {
                return 0;
            }
            return DefWindowProc(dialog, message, wParam, lParam);
        case DM_GETDEFID:
            return get_default_id(dialog, state);
        case DM_SETDEFID:
            return set_default_id(dialog, state, wParam);
        case WM_NEXTDLGCTL:
            next_control(dialog, wParam, lParam);
            return 0;
        case WM_GETFONT:
            return state.font;
        case WM_INITDIALOG:
            return 0;
        default:
            return DefWindowProc(dialog, message, wParam, lParam);
    }
}

void forget_dialog(HWND dialog)
{
    auto found = dialogs.find(dialog);
    if (found == dialogs.end()) {
        return;
    }
    // The record owns the dialog's font, which has to go before the handle is lost with the
    // record.
    if (found->second.font != 0) {
        DeleteObject(found->second.font);
    }
    dialogs.erase(found);
}

}  // namespace

void expect_dialog(const DialogState& state)
{
    pending = state;
    has_pending = true;
}

void cancel_expected_dialog()
{
    has_pending = false;
}

DialogState* find_dialog(HWND dialog)
{
    auto found = dialogs.find(dialog);
    return found == dialogs.end() ? nullptr : &found->second;
}

}  // namespace user

using user::DialogState;

LRESULT WINAPI DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    DialogState* state = user::adopt(dialog);
    if (state == nullptr) {
        return DefWindowProc(dialog, message, wParam, lParam);
    }
    DLGPROC proc = state->proc;
    if (proc != nullptr) {
        // Cleared before each call, so a procedure that handles a message without setting a result
        // yields 0 and not the previous message's result.
        SetWindowLong(dialog, DWL_MSGRESULT, 0);
        BOOL handled = proc(dialog, message, wParam, lParam);
        // The procedure may have destroyed the dialog, which erases the record and leaves the old
        // pointer dangling, so it is looked up again.
        state = user::find_dialog(dialog);
        // Returned as it is, handled or not: create_dialog reads it to decide whether to set the
        // first focus.
        if (message == WM_INITDIALOG) {
            return handled;
        }
        // WM_NCDESTROY goes on even when handled, or the record and font would outlive the window.
        if (handled && message != WM_NCDESTROY) {
            if (user::answers_directly(message)) {
                return static_cast<UINT>(handled);
            }
            return IsWindow(dialog) ? GetWindowLong(dialog, DWL_MSGRESULT) : 0;
        }
    }
    if (message == WM_NCDESTROY) {
        user::forget_dialog(dialog);
        return DefWindowProc(dialog, message, wParam, lParam);
    }
    if (state == nullptr) {
        return DefWindowProc(dialog, message, wParam, lParam);
    }
    return user::default_processing(dialog, *state, message, wParam, lParam);
}
