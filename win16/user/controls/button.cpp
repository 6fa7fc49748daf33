// The BUTTON class: push and default push buttons, check boxes, radio buttons (automatic or
// not, two or three states) and group boxes. A click is a press and a release over the button,
// with the mouse or the space bar; BN_CLICKED goes to the parent.
#include "controls/button.h"

#include "controls/button_paint.h"
#include "controls/control_state.h"
#include "dialogs/dialog_support.h"

namespace user {
namespace {

// What one button remembers between messages. look is what paint_button draws from; tracking tells
// a press by the mouse from one by the space bar, which sets only look.pushed.
struct ButtonState {
    ButtonLook look;
    bool tracking = false;  // the mouse button went down on it
};

ControlStates<ButtonState> s_states;

void redraw(HWND window)
{
    InvalidateRect(window, nullptr, FALSE);
}

void set_pushed(HWND window, ButtonState& state, bool pushed)
{
    // Redrawing only on a change keeps mouse moves that stay on one side of the button's edge from
    // repainting it.
    if (state.look.pushed != pushed) {
        state.look.pushed = pushed;
        redraw(window);
    }
}

void set_check(HWND window, UINT check)
{
    // Looks the state up by window because check_auto_radio also calls this for siblings. It sends
    // no notification, so unchecked siblings report nothing to the parent.
    ButtonState& state = s_states.of(window);
    if (state.look.check != check) {
        state.look.check = check;
        redraw(window);
    }
}

// Only three-state buttons show the grey state; any other non-zero check is a plain check, so a
// check box given 2 shows a cross rather than the grey of "neither".
UINT check_for_kind(HWND window, WPARAM wanted)
{
    UINT kind = button_kind(window);
    if (kind == BS_3STATE || kind == BS_AUTO3STATE) {
        // The values 0 to 2 pass unchanged; 3 and above become a plain check.
        return wanted > BST_INDETERMINATE ? BST_CHECKED : static_cast<UINT>(wanted);
    }
    return wanted != 0 ? BST_CHECKED : BST_UNCHECKED;
}

LRESULT dialog_code(HWND window)
{
    switch (button_kind(window)) {
        case BS_PUSHBUTTON:
            return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        case BS_DEFPUSHBUTTON:
            return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
            return DLGC_BUTTON | DLGC_RADIOBUTTON;
        case BS_GROUPBOX:
            return DLGC_STATIC;
        default:
            return DLGC_BUTTON;
    }
}

void set_style(HWND window, WPARAM kind, bool repaint)
{
    LONG style = GetWindowLong(window, GWL_STYLE);
    // The kind fills the low four style bits and the others must survive: style 0x50010000 with
    // kind 1 becomes 0x50010001.
    SetWindowLong(window, GWL_STYLE, (style & ~0x0FL) | (kind & 0x0F));
    if (repaint) {
        redraw(window);
    }
}

void on_button_down(HWND window, ButtonState& state)
{
    if (button_kind(window) == BS_GROUPBOX) {
        return;
    }
    if (GetFocus() != window) {
        SetFocus(window);
    }
    // With the capture, moves and the release arrive even when the pointer has left the button;
    // without it a release outside would leave tracking set.
    SetCapture(window);
    state.tracking = true;
    set_pushed(window, state, true);
}

void on_mouse_move(HWND window, ButtonState& state, LPARAM lParam)
{
    if (!state.tracking) {
        return;
    }
    RECT client;
    GetClientRect(window, &client);
    // Leaving the button raises it and coming back presses it again; tracking stays set, so the
    // click is still possible.
    set_pushed(window, state, PtInRect(&client, MAKEPOINT(lParam)) != FALSE);
}

void on_button_up(HWND window, ButtonState& state, LPARAM lParam)
{
    if (!state.tracking) {
        return;
    }
    state.tracking = false;
    RECT client;
    GetClientRect(window, &client);
    bool inside = PtInRect(&client, MAKEPOINT(lParam)) != FALSE;
    // The press is fully undone before click_button, whose WM_COMMAND may run any code in the
    // parent, even destroy this window. state must not be touched after that call.
    set_pushed(window, state, false);
    ReleaseCapture();
    if (inside) {
        click_button(window);
    }
}

// Ends a press without a click. The pushed look is cleared outside the test because a press by the
// space bar has no tracking.
void on_cancel_mode(HWND window, ButtonState& state)
{
    if (state.tracking) {
        state.tracking = false;
        ReleaseCapture();
    }
    set_pushed(window, state, false);
}

void on_focus(HWND window, ButtonState& state, bool focused)
{
    state.look.focused = focused;
    // Losing the focus drops a press by the space bar, so a later key release finds nothing pushed
    // and does not click. A mouse press goes on, as it holds the capture.
    if (!focused && !state.tracking) {
        set_pushed(window, state, false);
    }
    redraw(window);
    if (focused) {
        note_control_focus(window);
    }
}

LRESULT on_key(HWND window, ButtonState& state, UINT message, WPARAM key)
{
    if (key != VK_SPACE || button_kind(window) == BS_GROUPBOX) {
        return DefWindowProc(window, message, key, 0);
    }
    // Auto-repeated key-down messages change nothing after the first. The release clicks only if
    // the button is still pushed and the mouse is not holding it.
    if (message == WM_KEYDOWN) {
        set_pushed(window, state, true);
    } else if (state.look.pushed && !state.tracking) {
        set_pushed(window, state, false);
        click_button(window);
    }
    return 0;
}

void check_auto_radio(HWND window)
{
    // Only automatic radio buttons of the group are cleared; other controls in it keep their
    // state. The clicked one is skipped here and checked last.
    for (HWND sibling : dialog_group(window)) {
        if (sibling != window && button_kind(sibling) == BS_AUTORADIOBUTTON) {
            set_check(sibling, BST_UNCHECKED);
        }
    }
    set_check(window, BST_CHECKED);
}

}  // namespace

UINT button_kind(HWND window)
{
    // Read from the style on each call rather than stored, so a kind changed by BM_SETSTYLE counts
    // at once.
    return static_cast<UINT>(GetWindowLong(window, GWL_STYLE) & 0x0F);
}

// Carries out a completed click, whether from mouse or keyboard. The check changes before the
// parent is told, so a BM_GETCHECK sent from its WM_COMMAND handler sees the new value.
void click_button(HWND window)
{
    ButtonState& state = s_states.of(window);
    switch (button_kind(window)) {
        case BS_AUTOCHECKBOX:
            set_check(window, state.look.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
            break;
        case BS_AUTO3STATE:
            // Cycles unchecked, checked, grey and back: 0, 1, 2, 0.
            set_check(window, (state.look.check + 1) % 3);
            break;
        case BS_AUTORADIOBUTTON:
            check_auto_radio(window);
            break;
        // Kinds that are not automatic keep their check; the parent sets it with BM_SETCHECK if it
        // wants a change.
        default:
            break;
    }
    HWND parent = GetParent(window);
    if (parent != 0) {
        SendMessage(parent, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(window)),
                    MAKELPARAM(window, BN_CLICKED));
    }
}

LRESULT CALLBACK button_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    ButtonState& state = s_states.of(window);
    switch (message) {
        case WM_PAINT:
            paint_button(window, state.look);
            return 0;
        case WM_GETDLGCODE:
            return dialog_code(window);
        case WM_LBUTTONDOWN:
        // The second press of a quick pair arrives as a double click; taken as a plain press, it
        // gives a second click.
        case WM_LBUTTONDBLCLK:
            on_button_down(window, state);
            return 0;
        case WM_MOUSEMOVE:
            on_mouse_move(window, state, lParam);
            return 0;
        case WM_LBUTTONUP:
            on_button_up(window, state, lParam);
            return 0;
        case WM_CANCELMODE:
            on_cancel_mode(window, state);
            return 0;
        case WM_KEYDOWN:
        case WM_KEYUP:
            return on_key(window, state, message, wParam);
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            on_focus(window, state, message == WM_SETFOCUS);
            return 0;
        case WM_ENABLE:
            redraw(window);
            return 0;
        case WM_SETTEXT: {
            // The default procedure must store the new text before the redraw.
            LRESULT result = DefWindowProc(window, message, wParam, lParam);
            redraw(window);
            return result;
        }
        case WM_SETFONT:
            state.look.font = static_cast<HFONT>(wParam);
            if (lParam != 0) {
                redraw(window);
            }
            return 0;
        case WM_GETFONT:
            return state.look.font;
        case WM_NCHITTEST:
            if (button_kind(window) == BS_GROUPBOX) {
                // Lets the mouse through to what lies beneath the group box, such as the controls
                // it frames.
                return HTTRANSPARENT;
            }
            return DefWindowProc(window, message, wParam, lParam);
        case BM_GETCHECK:
            return state.look.check;
        case BM_SETCHECK:
            set_check(window, check_for_kind(window, wParam));
            return 0;
        case BM_GETSTATE:
            // Combines the check with the flags: a checked button with the focus, not pushed,
            // gives 1 | 8 = 9.
            return state.look.check | (state.look.pushed ? BST_PUSHED : 0) |
                   (state.look.focused ? BST_FOCUS : 0);
        case BM_SETSTATE:
            // Changes the look alone; no click follows and the parent hears nothing.
            set_pushed(window, state, wParam != 0);
            return 0;
        case BM_SETSTYLE:
            set_style(window, wParam, lParam != 0);
            return 0;
        case WM_NCDESTROY:
            // The window's last message, so its entry goes here; state refers to that entry and
            // must not be used below.
            s_states.forget(window);
            return DefWindowProc(window, message, wParam, lParam);
        default:
            return DefWindowProc(window, message, wParam, lParam);
    }
}

}  // namespace user
