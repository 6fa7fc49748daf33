// Building a dialog from its template: its font and base units (dialog_font.cpp), the window
// placed relative to the owner's client area and kept on the screen, the controls in template
// order, the default push button, WM_INITDIALOG and the first focus.
#include <algorithm>

#include "dialogs/dialog_support.h"
#include "win16/kernel.h"

namespace user {
namespace {

// Creation works on a local DialogState until the window exists, then on the record that
// DefDlgProc has filed for it. create_dialog fills in the font and base units first, because
// to_pixels needs them for the window and for each control. It announces the state, creates the
// window, adds the controls, and only then sends WM_INITDIALOG, so the dialog procedure finds its
// controls in place. The procedure may destroy the dialog at that point, so the window is checked
// again before its handle is returned.
RECT to_pixels(const DialogState& state, int16_t x, int16_t y, int16_t cx, int16_t cy)
{
    // Both edges are converted, not the size, so controls that touch in dialog units also touch in
    // pixels. With base_x 8, x 10 and cx 50 give 20 and 120.
    return RECT{mul_div(x, state.base_x, 4), mul_div(y, state.base_y, 8),
                mul_div(x + cx, state.base_x, 4), mul_div(y + cy, state.base_y, 8)};
}

// The dialog's window rectangle on the screen.
RECT place(const DLGTEMPLATEDATA& dialog, const DialogState& state, HWND owner, DWORD ex_style)
{
    RECT client = to_pixels(state, dialog.x, dialog.y, dialog.cx, dialog.cy);
    RECT frame{0, 0, static_cast<int16_t>(client.right - client.left),
               static_cast<int16_t>(client.bottom - client.top)};
    // The template gives the client size; this grows it by the frame, leaving left and top zero or
    // negative. Adding them to the origin below puts the client area, not the frame, at the
    // template's position.
    AdjustWindowRectEx(&frame, dialog.style, FALSE, ex_style);
    POINT origin{client.left, client.top};
    if (owner != 0 && !(dialog.style & DS_ABSALIGN)) {
        ClientToScreen(owner, &origin);
    }
    int width = frame.right - frame.left;
    int height = frame.bottom - frame.top;
    int x = origin.x + frame.left;
    int y = origin.y + frame.top;
    // On a screen 640 wide, a dialog 200 wide asked for at 500 moves to 440. The outer max wins
    // when the dialog is wider than the screen, which keeps its left edge visible.
    x = std::max(0, std::min(x, GetSystemMetrics(SM_CXSCREEN) - width));
    y = std::max(0, std::min(y, GetSystemMetrics(SM_CYSCREEN) - height));
    return RECT{static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(x + width),
                static_cast<int16_t>(y + height)};
}

bool is_default_push(const DLGITEMDATA& item)
{
    // The low four bits of the style hold the button's kind.
    return item.className != nullptr && lstrcmpi(item.className, "BUTTON") == 0 &&
           (item.style & 0x0F) == BS_DEFPUSHBUTTON;
}

bool create_controls(HWND window, HINSTANCE instance, const DLGTEMPLATEDATA& dialog,
                     const DialogState& state)
{
    HWND default_button = 0;
    for (UINT i = 0; i < dialog.itemCount; ++i) {
        const DLGITEMDATA& item = dialog.items[i];
        RECT r = to_pixels(state, item.x, item.y, item.cx, item.cy);
        HWND control = CreateWindowEx(
            0, item.className, item.text != nullptr ? item.text : "", item.style | WS_CHILD, r.left,
            r.top, static_cast<int16_t>(r.right - r.left), static_cast<int16_t>(r.bottom - r.top),
            window, static_cast<HMENU>(item.id), instance, nullptr);
        if (control == 0) {
            // The controls made so far go with the window, which create_dialog destroys.
            return false;
        }
        if (state.font != 0) {
            SendMessage(control, WM_SETFONT, state.font, FALSE);
        }
        if (is_default_push(item)) {
            // If the template marks several default buttons, the last one keeps the style and the
            // earlier ones are made plain.
            if (default_button != 0) {
                SendMessage(default_button, BM_SETSTYLE, BS_PUSHBUTTON, FALSE);
            }
            default_button = control;
        }
    }
    if (default_button != 0) {
        // The state passed in is the creator's copy; DM_GETDEFID reads the filed record, so the id
        // must be written there.
        DialogState* record = find_dialog(window);
        record->default_id = static_cast<UINT>(GetDlgCtrlID(default_button));
        record->has_default_id = true;
    }
    return true;
}

}  // namespace

// A child window cannot own a dialog, so the search climbs to the first window without WS_CHILD; 0
// stays 0.
HWND top_level_owner(HWND window)
{
    while (window != 0 && (GetWindowLong(window, GWL_STYLE) & WS_CHILD)) {
        window = GetParent(window);
    }
    return window;
}

HWND create_dialog(HINSTANCE instance, const DLGTEMPLATEDATA& dialog, HWND owner, DLGPROC proc,
                   LPARAM init_param)
{
    owner = top_level_owner(owner);
    DialogState state;
    state.proc = proc;
    state.owner = owner;
    state.font = make_template_font(dialog);
    template_base_units(dialog, state.base_x, state.base_y);

    DWORD ex_style = (dialog.style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0;
    RECT at = place(dialog, state, owner, ex_style);
    // Must come before CreateWindowEx, whose first messages to DefDlgProc claim this state.
    expect_dialog(state);
    HWND window =
        CreateWindowEx(ex_style, dialog.className != nullptr ? dialog.className : DIALOG_CLASS,
                       dialog.caption != nullptr ? dialog.caption : "", dialog.style & ~WS_VISIBLE,
                       at.left, at.top, static_cast<int16_t>(at.right - at.left),
                       static_cast<int16_t>(at.bottom - at.top), owner, 0, instance, nullptr);
    // A window without a record has a procedure that did not pass its messages to DefDlgProc, so
    // it cannot work as a dialog.
    if (window == 0 || find_dialog(window) == nullptr) {
        cancel_expected_dialog();
        if (window != 0) {
            DestroyWindow(window);
        }
        if (state.font != 0) {
            DeleteObject(state.font);
        }
        return 0;
    }
    if (state.font != 0) {
        SendMessage(window, WM_SETFONT, state.font, FALSE);
    }
    if (!create_controls(window, instance, dialog, state)) {
        // No font is deleted here: the record has it, and WM_NCDESTROY frees both.
        DestroyWindow(window);
        return 0;
    }
    HWND first = first_dialog_control(window);
    // A nonzero answer asks for the default focus; zero means the procedure has dealt with the
    // focus itself.
    if (SendMessage(window, WM_INITDIALOG, first, init_param) && IsWindow(window) && first != 0) {
        set_dialog_focus(first);
    }
    if (!IsWindow(window)) {
        return 0;
    }
    HWND focus = GetFocus();
    if (focus != 0 && IsChild(window, focus)) {
        // Recorded so that a later activation returns to this control.
        find_dialog(window)->saved_focus = focus;
    }
    return window;
}

}  // namespace user
