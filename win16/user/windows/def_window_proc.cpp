// DefWindowProc: the default handling of the messages the platform's programs leave to it.
#include <algorithm>

#include "menus/system_menu.h"
#include "messages/activation.h"
#include "painting/non_client.h"
#include "win16/far_pointer.h"
#include "windows/text_copy.h"
#include "windows/window.h"

namespace user {

namespace {

// Gives the default answer to a message: DefWindowProc looks up the window's record and a switch
// picks a helper or answers on the spot. Several answers send a further message instead of acting.
// Alt keys and clicks on the system menu box become WM_SYSCOMMAND, and its own default sends
// WM_CLOSE, switches windows or opens the menu, so a program can step in at each stage. An unknown
// handle or a message without a case gives 0.
constexpr int16_t LAST_COLOR_INDEX = COLOR_BTNHIGHLIGHT;

// A class background is a brush, or a system colour index + 1.
HBRUSH background_brush(HBRUSH background)
{
    // Zero stays zero, which erase_background takes as no background. The shift by one keeps
    // colour 0 apart from that: a value of 1 gives the brush of colour 0, and values past the last
    // index are taken as brush handles.
    if (background != 0 && background <= LAST_COLOR_INDEX + 1) {
        return GetSysColorBrush(int16_t(background - 1));
    }
    return background;
}

LRESULT erase_background(Window* w, HDC dc)
{
    HBRUSH brush = background_brush(w->window_class->background);
    // Answering 0 says that nothing was erased, so the program learns from BeginPaint's fErase
    // that the background is still to be drawn.
    if (brush == 0) return 0;
    RECT client;
    GetClientRect(w->handle, &client);
    FillRect(dc, &client, brush);
    return 1;
}

LRESULT calculate_client_size(Window* w, LPARAM lParam)
{
    // The rectangle is both input and output: the window rectangle comes in and the client
    // rectangle goes back in its place.
    RECT* rect = LParamToPtr<RECT*>(lParam);
    if (!rect) return 0;
    Insets insets = frame_insets(w->style, w->ex_style, true);
    rect->left = int16_t(rect->left + insets.left);
    rect->top = int16_t(rect->top + insets.top);
    // Left and top have moved already, so a window smaller than its frame gets an empty client
    // area, never a negative one. With left 10, right 14 and insets of 4, left becomes 14 and
    // right is max(14, 10) = 14.
    rect->right = int16_t(std::max<int>(rect->left, rect->right - insets.right));
    rect->bottom = int16_t(std::max<int>(rect->top, rect->bottom - insets.bottom));
    return 0;
}

LRESULT set_cursor(Window* w, WPARAM wParam, LPARAM lParam)
{
    if (w->parent != 0 && send(w->parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
    int16_t hit = int16_t(LOWORD(lParam));
    UINT mouse = HIWORD(lParam);
    if (hit == HTERROR) {
        // The high word holds the mouse message that led here; only a button press beeps, so mere
        // movement stays silent.
        if (mouse == WM_LBUTTONDOWN || mouse == WM_RBUTTONDOWN || mouse == WM_MBUTTONDOWN) {
            MessageBeep(0);
        }
        return FALSE;
    }
    if (hit == HTCLIENT) {
        // A class without a cursor leaves the cursor to the program: one that hid it keeps it
        // hidden.
        if (w->window_class->cursor == 0) return FALSE;
        SetCursor(w->window_class->cursor);
        return TRUE;
    }
    SetCursor(LoadCursor(0, IDC_ARROW));
    return FALSE;
}

// The next (or previous) top-level window of the task that can take the activation.
void switch_window(HWND from, bool previous)
{
    std::vector<HWND> tops = top_level_order();
    std::vector<HWND> candidates;
    for (HWND top : tops) {
        Window* w = find_window(top);
        if (w && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED)) candidates.push_back(top);
    }
    if (candidates.size() < 2) return;
    // Going forward puts the window left behind at the bottom, so going back takes the bottom one.
    // From A, B, C the next window is B and the order becomes B, C, A; previous then activates A.
    if (previous) {
        activate_window(candidates.back(), WA_ACTIVE);
        return;
    }
    auto at = std::find(candidates.begin(), candidates.end(), from);
    HWND target =
        (at == candidates.end() || at + 1 == candidates.end()) ? candidates.front() : *(at + 1);
    // The old window sinks only once the other has taken the activation; after a refusal the order
    // stays as it was.
    if (target != from && activate_window(target, WA_ACTIVE)) insert_top_level(from, HWND_BOTTOM);
}

LRESULT system_command(Window* w, WPARAM wParam, LPARAM lParam)
{
    // The low four bits are not part of the command and must be masked off before comparing.
    switch (wParam & 0xFFF0) {
        case SC_CLOSE:
            // A disabled Close item also blocks Alt+F4 and the double click, since both arrive
            // here. WM_CLOSE leaves the program the choice to stay open.
            if (system_command_enabled(w->handle, SC_CLOSE)) send(w->handle, WM_CLOSE, 0, 0);
            break;
        case SC_NEXTWINDOW:
            switch_window(w->handle, false);
            break;
        case SC_PREVWINDOW:
            switch_window(w->handle, true);
            break;
        case SC_KEYMENU:
            // The space is what system_key passes for Alt+Space; other characters open nothing
            // here.
            if (LOWORD(lParam) == ' ' && (w->style & WS_SYSMENU)) {
                track_system_menu(w->handle, false);
            }
            break;
        case SC_MOUSEMENU:
            if (w->style & WS_SYSMENU) track_system_menu(w->handle, true);
            break;
        default:
            break;
    }
    return 0;
}

// Alt+Esc, Shift+Alt+Esc, Alt+Tab, Alt+Space and Alt+F4 as system commands of the top-level
// window.
LRESULT system_key(Window* w, WPARAM key, LPARAM lParam)
{
    // Bit 29 is set while Alt is held. WM_SYSKEYDOWN also comes without Alt when no window has the
    // focus, and such keys are ignored.
    bool alt = DWORD(lParam) & (1UL << 29);
    if (!alt) return 0;
    bool shift = GetKeyState(VK_SHIFT) < 0;
    // The command goes to the top-level window, so Alt+F4 pressed in a child control closes the
    // whole window.
    HWND top = top_level_of(w->handle);
    switch (key) {
        case VK_ESCAPE:
        case VK_TAB:
            send(top, WM_SYSCOMMAND, shift ? SC_PREVWINDOW : SC_NEXTWINDOW, 0);
            break;
        case VK_SPACE:
            send(top, WM_SYSCOMMAND, SC_KEYMENU, ' ');
            break;
        case VK_F4:
            send(top, WM_SYSCOMMAND, SC_CLOSE, 0);
            break;
        default:
            break;
    }
    return 0;
}

LRESULT key_down(Window* w, WPARAM key)
{
    if (key == VK_ESCAPE && GetKeyState(VK_CONTROL) < 0) {
        send(top_level_of(w->handle), WM_SYSCOMMAND, SC_TASKLIST, 0);
    }
    return 0;
}

LRESULT set_text(Window* w, LPARAM lParam)
{
    LPCSTR text = LParamToPtr<LPCSTR>(lParam);
    // A null pointer clears the text.
    w->text = text ? text : "";
    if (caption_rect(w).bottom > 0) draw_frame(w->handle);
    return TRUE;
}

LRESULT window_pos_changed(Window* w, LPARAM lParam)
{
    const WINDOWPOS* pos = LParamToPtr<const WINDOWPOS*>(lParam);
    if (!pos) return 0;
    // The handle is kept because the WM_SIZE handler may destroy the window; the record is looked
    // up again before WM_MOVE reads it.
    HWND handle = w->handle;
    if (!(pos->flags & SWP_NOSIZE)) {
        send(handle, WM_SIZE, SIZE_RESTORED,
             MAKELONG(w->client_rect.right - w->client_rect.left,
                      w->client_rect.bottom - w->client_rect.top));
    }
    if (!(pos->flags & SWP_NOMOVE) && (w = find_window(handle))) {
        send(handle, WM_MOVE, 0, MAKELONG(w->client_rect.left, w->client_rect.top));
    }
    return 0;
}

LRESULT control_colour(WPARAM wParam, LPARAM lParam)
{
    HDC dc = HDC(wParam);
    bool scroll_bar = HIWORD(lParam) == CTLCOLOR_SCROLLBAR;
    // The text background and the returned brush use the same system colour, so text drawn in the
    // control blends with its fill.
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(scroll_bar ? COLOR_SCROLLBAR : COLOR_WINDOW));
    return GetSysColorBrush(scroll_bar ? COLOR_SCROLLBAR : COLOR_WINDOW);
}

}  // namespace

}  // namespace user

using user::Window;

LRESULT WINAPI DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* w = user::find_window(window);
    if (!w) return 0;
    switch (message) {
        case WM_NCCREATE:
            // Zero here would make send_creation_messages give up the window.
            return TRUE;
        case WM_NCCALCSIZE:
            return user::calculate_client_size(w, lParam);
        case WM_NCHITTEST:
            return user::hit_test(w, MAKEPOINT(lParam));
        case WM_NCPAINT:
            user::draw_frame(window);
            return 0;
        case WM_NCACTIVATE:
            // The flag is stored before the frame is drawn, so that the caption can show the new
            // state.
            w->caption_active = wParam != 0;
            user::draw_frame(window);
            return TRUE;
        case WM_ACTIVATE:
            // A nonzero high word means the window is minimized, and it then does not take the
            // focus.
            if (wParam != WA_INACTIVE && HIWORD(lParam) == 0) SetFocus(window);
            return 0;
        case WM_SETCURSOR:
            return user::set_cursor(w, wParam, lParam);
        case WM_MOUSEACTIVATE:
            if (w->parent != 0) {
                LRESULT answer = user::send(w->parent, WM_MOUSEACTIVATE, wParam, lParam);
                if (answer != 0) return answer;
            }
            return 1;  // MA_ACTIVATE
        case WM_ERASEBKGND:
            return user::erase_background(w, HDC(wParam));
        case WM_PAINT: {
            PAINTSTRUCT paint;
            // The empty pair marks the area as painted; without it WM_PAINT would keep coming
            // back.
            BeginPaint(window, &paint);
            EndPaint(window, &paint);
            return 0;
        }
        case WM_CLOSE:
            DestroyWindow(window);
            return 0;
        case WM_NCLBUTTONDOWN:
            if (wParam == HTSYSMENU) user::send(window, WM_SYSCOMMAND, SC_MOUSEMENU, lParam);
            return 0;
        case WM_NCLBUTTONDBLCLK:
            if (wParam == HTSYSMENU) user::send(window, WM_SYSCOMMAND, SC_CLOSE, lParam);
            return 0;
        case WM_SYSCOMMAND:
            return user::system_command(w, wParam, lParam);
        case WM_SYSKEYDOWN:
            return user::system_key(w, wParam, lParam);
        case WM_KEYDOWN:
            return user::key_down(w, wParam);
        case WM_SETTEXT:
            return user::set_text(w, lParam);
        case WM_GETTEXT:
            return user::copy_text(LParamToPtr<LPSTR>(lParam), wParam, w->text);
        case WM_GETTEXTLENGTH:
            return LRESULT(w->text.size());
        case WM_WINDOWPOSCHANGED:
            return user::window_pos_changed(w, lParam);
        case WM_CANCELMODE:
            if (GetCapture() == window) ReleaseCapture();
            return 0;
        case WM_CTLCOLOR:
            return user::control_colour(wParam, lParam);
        case WM_QUERYENDSESSION:
            return TRUE;
        default:
            // For WM_CREATE this 0 means success, since only -1 refuses the window.
            return 0;
    }
}

LRESULT WINAPI CallWindowProc(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return proc ? proc(window, message, wParam, lParam) : 0;
}
