// The STATIC class: left-aligned (word-wrapped or not), centred and right-aligned text, with
// '&' mnemonics unless SS_NOPREFIX; icons (SS_ICON, sized to the icon, set by STM_SETICON);
// black, grey and white rectangles and a black frame. Statics send no notifications.
#include "controls/static_control.h"

#include <cstdlib>
#include <string>

#include "controls/control_paint.h"
#include "controls/control_state.h"
#include "win16/far_pointer.h"

namespace user {
namespace {

// Draws a child window whose low style bits choose between an icon, a filled or framed rectangle,
// and text. static_proc fetches the window's font and icon from s_states for each message;
// handlers that change the look invalidate the window, and paint redraws it from that record. An
// icon arrives by name at creation or through WM_SETTEXT, or as a handle through STM_SETICON, and
// on an SS_ICON window each of these also resizes the window to the system icon size. The record
// is dropped at WM_NCDESTROY.
struct StaticState {
    HFONT font = 0;
    HICON icon = 0;
};

ControlStates<StaticState> s_states;

// The low four style bits hold one kind as a number, not separate flags, so callers compare the
// result for equality.
UINT static_kind(HWND window)
{
    return static_cast<UINT>(GetWindowLong(window, GWL_STYLE) & 0x0F);
}

// An icon named in a template: "#100" is the number 100, anything else a name.
HICON load_named_icon(HINSTANCE instance, LPCSTR name)
{
    if (name == nullptr || name[0] == 0) {
        return 0;
    }
    if (name[0] == '#') {
        return LoadIcon(instance, MAKEINTRESOURCE(std::strtol(name + 1, nullptr, 10)));
    }
    return LoadIcon(instance, name);
}

// Changes the size only: SWP_NOMOVE makes the zero coordinates meaningless, so the control keeps
// its top left corner.
void fit_to_icon(HWND window)
{
    SetWindowPos(window, 0, 0, 0, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void on_create(HWND window, const CREATESTRUCT& create)
{
    if (static_kind(window) != SS_ICON) {
        return;
    }
    LPCSTR name = create.lpszName;
    // A '#' counts as a number only with a digit right after it. "#7" loads icon 7 and "disk"
    // loads by name, while "#x" and an empty name load nothing and leave the icon at 0.
    bool numbered = name != nullptr && name[0] == '#' && name[1] >= '0' && name[1] <= '9';
    if (numbered || (name != nullptr && name[0] != 0 && name[0] != '#')) {
        s_states.of(window).icon = load_named_icon(create.hInstance, name);
    }
    // Runs even when no icon was named, so a later STM_SETICON finds the window already at icon
    // size.
    fit_to_icon(window);
}

UINT text_format(HWND window)
{
    LONG style = GetWindowLong(window, GWL_STYLE);
    UINT format = (style & SS_NOPREFIX) ? DT_NOPREFIX : 0;
    switch (style & 0x0F) {
        case SS_CENTER:
            return format | DT_CENTER | DT_WORDBREAK;
        case SS_RIGHT:
            return format | DT_RIGHT | DT_WORDBREAK;
        // Both kinds stay on one line. The other text kinds wrap at word boundaries, including any
        // kind number that has no case of its own.
        case SS_SIMPLE:
        case SS_LEFTNOWORDWRAP:
            return format | DT_LEFT | DT_SINGLELINE;
        default:
            return format | DT_LEFT | DT_WORDBREAK;
    }
}

void paint_text(HWND window, HDC dc, const RECT& r)
{
    // The brush is fetched before the text colour is set, so the grey of a disabled control
    // overrides any colour put into the DC while the brush was obtained.
    HBRUSH brush = control_brush(window, dc, CTLCOLOR_STATIC);
    FillRect(dc, &r, brush);
    if (!IsWindowEnabled(window)) {
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    }
    // Without transparent mode DrawText would paint the DC's background colour behind the letters,
    // over the brush just filled in.
    SetBkMode(dc, TRANSPARENT);
    std::string text = window_text(window);
    RECT area = r;
    DrawText(dc, text.c_str(), static_cast<int16_t>(text.size()), &area, text_format(window));
}

void paint(HWND window, const StaticState& state)
{
    ControlPaint paint(window, state.font);
    RECT r = paint.client();
    HDC dc = paint.dc();
    switch (static_kind(window)) {
        case SS_ICON:
            // The background is filled first because set_icon invalidates without erasing; a new
            // icon with transparent parts would otherwise show the old one through them.
            FillRect(dc, &r, control_brush(window, dc, CTLCOLOR_STATIC));
            if (state.icon != 0) {
                DrawIcon(dc, 0, 0, state.icon);
            }
            break;
        case SS_BLACKRECT:
            fill_sys_color(dc, r, COLOR_WINDOWFRAME);
            break;
        case SS_GRAYRECT:
            fill_sys_color(dc, r, COLOR_BACKGROUND);
            break;
        case SS_WHITERECT:
            fill_sys_color(dc, r, COLOR_WINDOW);
            break;
        case SS_BLACKFRAME:
            frame_sys_color(dc, r, COLOR_WINDOWFRAME);
            break;
        default:
            paint_text(window, dc, r);
            break;
    }
}

// Swaps the handle and returns the previous one, which becomes the STM_SETICON answer. The old
// icon is not destroyed here.
LRESULT set_icon(HWND window, StaticState& state, HICON icon)
{
    HICON previous = state.icon;
    state.icon = icon;
    if (static_kind(window) == SS_ICON) {
        fit_to_icon(window);
    }
    InvalidateRect(window, nullptr, FALSE);
    return previous;
}

}  // namespace

LRESULT CALLBACK static_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    StaticState& state = s_states.of(window);
    switch (message) {
        case WM_CREATE:
            on_create(window, *LParamToPtr<const CREATESTRUCT*>(lParam));
            return 0;
        case WM_PAINT:
            paint(window, state);
            return 0;
        case WM_GETDLGCODE:
            return DLGC_STATIC;
        case WM_NCHITTEST:
            // Mouse hits fall through to the window underneath, so the control gets no clicks.
            return HTTRANSPARENT;
        case WM_SETTEXT: {
            // For an icon control the text is the name of an icon, so it is loaded and not passed
            // on to be stored as window text.
            if (static_kind(window) == SS_ICON) {
                LPCSTR name = LParamToPtr<LPCSTR>(lParam);
                set_icon(window, state,
                         load_named_icon(
                             static_cast<HINSTANCE>(GetWindowWord(window, GWW_HINSTANCE)), name));
                return TRUE;
            }
            // The default procedure has to store the text before the repaint, since paint_text
            // reads it back from the window.
            LRESULT result = DefWindowProc(window, message, wParam, lParam);
            InvalidateRect(window, nullptr, FALSE);
            return result;
        }
        case WM_ENABLE:
            InvalidateRect(window, nullptr, FALSE);
            return 0;
        case WM_SETFONT:
            state.font = static_cast<HFONT>(wParam);
            if (lParam != 0) {
                InvalidateRect(window, nullptr, FALSE);
            }
            return 0;
        case WM_GETFONT:
            return state.font;
        case STM_SETICON:
            return set_icon(window, state, static_cast<HICON>(wParam));
        case STM_GETICON:
            return state.icon;
        case WM_NCDESTROY:
            // The reference taken at the top refers to the record being dropped, so state must not
            // be used after this call.
            s_states.forget(window);
            return DefWindowProc(window, message, wParam, lParam);
        default:
            return DefWindowProc(window, message, wParam, lParam);
    }
}

}  // namespace user
