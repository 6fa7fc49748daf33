// The SCROLLBAR class: a press on an arrow sends SB_LINEUP or SB_LINEDOWN at once and again
// while it is held, a press in the shaft SB_PAGEUP or SB_PAGEDOWN, a drag of the thumb
// SB_THUMBTRACK and SB_THUMBPOSITION; the release sends SB_ENDSCROLL. The arrows work with an
// empty range too. The bar never moves its own thumb: its owner calls SetScrollPos.
#include "controls/scroll_bar.h"

#include <algorithm>

#include "controls/control_state.h"
#include "dialogs/dialog_support.h"

namespace user {
namespace {

// Turns mouse, timer and key input on a scroll bar into WM_VSCROLL or WM_HSCROLL messages to its
// parent. scroll_bar_proc looks up the window's ScrollState and passes it to the handlers: a press
// records the part and captures the mouse, moves and timer ticks act on that part, and the release
// clears it. The position comes back the other way, when the owner calls SetScrollPos, which sends
// SBM_SETPOS to the same procedure.
constexpr UINT REPEAT_TIMER = 1;
// A part held down reports at once, again after 400 ms and then every 50 ms: at about 0, 400, 450
// and 500.
constexpr UINT FIRST_REPEAT_MS = 400;
constexpr UINT NEXT_REPEAT_MS = 50;

// One state per window; scroll_bar_proc drops it at WM_NCDESTROY.
ControlStates<ScrollState> s_states;

void notify(HWND window, UINT code, int16_t pos)
{
    HWND parent = GetParent(window);
    if (parent == 0) {
        return;
    }
    bool vertical = (GetWindowLong(window, GWL_STYLE) & SBS_VERT) != 0;
    // The parent finds the code in wParam, the position in the low word of lParam and the bar's
    // handle in the high word. SendMessage returns only when the parent has handled it, so the
    // owner may already have moved the thumb by then.
    SendMessage(parent, vertical ? WM_VSCROLL : WM_HSCROLL, code,
                MAKELPARAM(static_cast<WORD>(pos), window));
}

// Callers sort out None and Thumb beforehand, so the default stands for PageDown alone.
UINT code_of(ScrollPart part)
{
    switch (part) {
        case ScrollPart::LineUp:
            return SB_LINEUP;
        case ScrollPart::LineDown:
            return SB_LINEDOWN;
        case ScrollPart::PageUp:
            return SB_PAGEUP;
        default:
            return SB_PAGEDOWN;
    }
}

void redraw(HWND window)
{
    InvalidateRect(window, nullptr, FALSE);
}

// The inverse of the thumb placement in scroll_geometry. With length 148, arrows and thumb of 16,
// the travel is 100; for a range of 0 to 50, a mouse at 60 that took the thumb 4 pixels in gives
// offset 40 and position (40 * 50 + 50) / 100 = 20.
int16_t pos_at(HWND window, const ScrollState& state, int16_t along)
{
    ScrollGeometry g = scroll_geometry(window, state);
    int32_t travel = g.length - 2 * g.arrow - g.thumb;
    if (travel <= 0) {
        return state.min;
    }
    int32_t offset = std::clamp<int32_t>(along - state.drag_offset - g.arrow, 0, travel);
    // Widened first, because the span from -32768 to 32767 does not fit 16 bits. Adding half the
    // travel below rounds to the nearest position.
    int32_t range = static_cast<int32_t>(state.max) - state.min;
    return static_cast<int16_t>(state.min + (offset * range + travel / 2) / travel);
}

int16_t along(HWND window, LPARAM lParam)
{
    POINT point = MAKEPOINT(lParam);
    return (GetWindowLong(window, GWL_STYLE) & SBS_VERT) ? point.y : point.x;
}

void on_button_down(HWND window, ScrollState& state, LPARAM lParam)
{
    ScrollGeometry g = scroll_geometry(window, state);
    ScrollPart part = scroll_part_at(g, MAKEPOINT(lParam));
    if (part == ScrollPart::None) {
        return;
    }
    if ((GetWindowLong(window, GWL_STYLE) & WS_TABSTOP) && GetFocus() != window) {
        SetFocus(window);
    }
    // With the capture, moves and the release arrive even when the mouse has left the bar.
    SetCapture(window);
    state.pressed = part;
    state.inside = true;
    redraw(window);
    if (part == ScrollPart::Thumb) {
        // Remembering where the thumb was taken keeps it from jumping under the mouse. A drag
        // starts without a notification or a timer; the first message comes when the position
        // changes.
        state.drag_offset = static_cast<int16_t>(along(window, lParam) - g.thumb_at);
        state.track_pos = state.pos;
        return;
    }
    notify(window, code_of(part), 0);
    SetTimer(window, REPEAT_TIMER, FIRST_REPEAT_MS, nullptr);
}

void on_mouse_move(HWND window, ScrollState& state, LPARAM lParam)
{
    if (state.pressed == ScrollPart::None) {
        return;
    }
    if (state.pressed == ScrollPart::Thumb) {
        int16_t pos = pos_at(window, state, along(window, lParam));
        // Several pixels can map to one position, so the parent hears only of real changes.
        if (pos != state.track_pos) {
            state.track_pos = pos;
            notify(window, SB_THUMBTRACK, pos);
            redraw(window);
        }
        return;
    }
    ScrollState at_press = state;
    at_press.pressed = ScrollPart::None;
    bool inside =
        scroll_part_at(scroll_geometry(window, at_press), MAKEPOINT(lParam)) == state.pressed;
    // Leaving the pressed part keeps the press alive but raises the arrow and pauses the repeats;
    // coming back resumes them.
    if (inside != state.inside) {
        state.inside = inside;
        redraw(window);
    }
}

void on_repeat(HWND window, ScrollState& state)
{
    if (state.pressed == ScrollPart::None || state.pressed == ScrollPart::Thumb) {
        KillTimer(window, REPEAT_TIMER);
        return;
    }
    // Setting the same timer again replaces the first long delay by the short one. It is done
    // before the notification, so that a release or cancel during the parent's handling can still
    // stop the timer.
    SetTimer(window, REPEAT_TIMER, NEXT_REPEAT_MS, nullptr);
    if (state.inside) {
        notify(window, code_of(state.pressed), 0);
    }
}

void on_button_up(HWND window, ScrollState& state)
{
    if (state.pressed == ScrollPart::None) {
        return;
    }
    ScrollPart part = state.pressed;
    // Cleared before the capture is released and the parent is told, so that a nested call returns
    // at once. From here the thumb is drawn at state.pos again: unless the owner sets the reported
    // position, it goes back to where the drag began.
    state.pressed = ScrollPart::None;
    state.inside = false;
    KillTimer(window, REPEAT_TIMER);
    ReleaseCapture();
    redraw(window);
    if (part == ScrollPart::Thumb) {
        notify(window, SB_THUMBPOSITION, state.track_pos);
    }
    notify(window, SB_ENDSCROLL, 0);
}

LRESULT on_key(HWND window, UINT message, WPARAM key, LPARAM lParam)
{
    UINT code;
    switch (key) {
        case VK_UP:
        case VK_LEFT:
            code = SB_LINEUP;
            break;
        case VK_DOWN:
        case VK_RIGHT:
            code = SB_LINEDOWN;
            break;
        case VK_PRIOR:
            code = SB_PAGEUP;
            break;
        case VK_NEXT:
            code = SB_PAGEDOWN;
            break;
        case VK_HOME:
            code = SB_TOP;
            break;
        case VK_END:
            code = SB_BOTTOM;
            break;
        default:
            return DefWindowProc(window, message, key, lParam);
    }
    // Letting go of one of these keys ends the scroll, as releasing the mouse does.
    notify(window, message == WM_KEYDOWN ? code : SB_ENDSCROLL, 0);
    return 0;
}

int16_t set_pos(HWND window, ScrollState& state, int16_t pos, bool repaint)
{
    int16_t previous = state.pos;
    // std::clamp needs its bounds in order, and set_range accepts them either way round. With a
    // range of 0 to 6, a request for 9 gives 6.
    state.pos = std::clamp(pos, std::min(state.min, state.max), std::max(state.min, state.max));
    if (repaint && previous != state.pos) {
        redraw(window);
    }
    return previous;
}

void set_range(HWND window, ScrollState& state, int16_t min, int16_t max, bool repaint)
{
    state.min = min;
    state.max = max;
    // Pulls the position into the new range without painting; the redraw below covers both
    // changes.
    set_pos(window, state, state.pos, false);
    if (repaint) {
        redraw(window);
    }
}

}  // namespace

LRESULT CALLBACK scroll_bar_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    ScrollState& state = s_states.of(window);
    switch (message) {
        case WM_PAINT:
            paint_scroll_bar(window, state);
            return 0;
        case WM_GETDLGCODE:
            // Makes a dialog leave the arrow keys to the bar instead of moving the focus with
            // them.
            return DLGC_WANTARROWS;
        case WM_LBUTTONDOWN:
        // The second of two quick presses can arrive as a double click and has to count as a press
        // too.
        case WM_LBUTTONDBLCLK:
            on_button_down(window, state, lParam);
            return 0;
        case WM_MOUSEMOVE:
            on_mouse_move(window, state, lParam);
            return 0;
        case WM_LBUTTONUP:
            on_button_up(window, state);
            return 0;
        case WM_CANCELMODE:
            on_button_up(window, state);
            return 0;
        case WM_TIMER:
            on_repeat(window, state);
            return 0;
        case WM_KEYDOWN:
        case WM_KEYUP:
            return on_key(window, message, wParam, lParam);
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            state.focused = message == WM_SETFOCUS;
            redraw(window);
            if (state.focused) {
                note_control_focus(window);
            }
            return 0;
        case WM_ENABLE:
            redraw(window);
            return 0;
        case SBM_SETPOS:
            return set_pos(window, state, static_cast<int16_t>(wParam), lParam != 0);
        case SBM_GETPOS:
            return state.pos;
        case SBM_SETRANGE:
            // The minimum is in the low word and the maximum in the high word; the casts restore
            // negative values.
            set_range(window, state, static_cast<int16_t>(LOWORD(lParam)),
                      static_cast<int16_t>(HIWORD(lParam)), wParam != 0);
            return 0;
        case SBM_GETRANGE:
            return MAKELRESULT(state.min, state.max);
        case WM_NCDESTROY:
            // The state is gone after forget, so nothing below may use the reference.
            KillTimer(window, REPEAT_TIMER);
            s_states.forget(window);
            return DefWindowProc(window, message, wParam, lParam);
        default:
            return DefWindowProc(window, message, wParam, lParam);
    }
}

}  // namespace user

// The scroll-bar functions of the API, for scroll-bar controls (SB_CTL). Windows of this
// platform have no scroll bars of their own: a list box draws its bar as a child control.
int16_t WINAPI SetScrollPos(HWND window, int16_t bar, int16_t pos, BOOL redraw)
{
    if (bar != SB_CTL || !IsWindow(window)) {
        return 0;
    }
    // Returns the position before the change; 0 is also the answer for a refused call.
    return static_cast<int16_t>(SendMessage(window, SBM_SETPOS, static_cast<WPARAM>(pos), redraw));
}

int16_t WINAPI GetScrollPos(HWND window, int16_t bar)
{
    if (bar != SB_CTL || !IsWindow(window)) {
        return 0;
    }
    return static_cast<int16_t>(SendMessage(window, SBM_GETPOS, 0, 0));
}

void WINAPI SetScrollRange(HWND window, int16_t bar, int16_t min, int16_t max, BOOL redraw)
{
    if (bar == SB_CTL && IsWindow(window)) {
        SendMessage(window, SBM_SETRANGE, static_cast<WPARAM>(redraw),
                    MAKELPARAM(static_cast<WORD>(min), static_cast<WORD>(max)));
    }
}

void WINAPI GetScrollRange(HWND window, int16_t bar, int16_t* min, int16_t* max)
{
    // A refused call leaves 0 here, so both outputs become 0. Either pointer may be null.
    LRESULT range = bar == SB_CTL && IsWindow(window) ? SendMessage(window, SBM_GETRANGE, 0, 0) : 0;
    if (min != nullptr) {
        *min = static_cast<int16_t>(LOWORD(range));
    }
    if (max != nullptr) {
        *max = static_cast<int16_t>(HIWORD(range));
    }
}
