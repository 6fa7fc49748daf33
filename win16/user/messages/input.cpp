// Keys go to the window with the focus; while none has it, to the active window as system
// keys, as in Windows 3.1. The mouse goes to the capture window, else to the window under it;
// a disabled child passes it to its parent.
#include "messages/input.h"

#include <algorithm>
#include <array>

#include "kernel/clock.h"
#include "messages/activation.h"
#include "messages/message_queue.h"
#include "painting/presentation.h"
#include "system/login_password.h"
#include "windows/window.h"

namespace user {

namespace {

// Turns backend events into Windows messages and keeps the key, cursor and capture state that the
// API functions at the end report. convert_backend_event sorts the events; for keys and the mouse
// the state is updated first, then a target is found and the message queued with post_input.
// Without a capture, WM_NCHITTEST, WM_SETCURSOR and, for a press on an inactive window,
// WM_MOUSEACTIVATE are sent before that, so window procedures run in the middle of handle_mouse.
// Handles are kept here between events, so forget_input_window has to be told of a dying window.
std::array<uint8_t, 256> s_keys{};  // bit 0x80: down; bit 0x01: toggled
POINT s_cursor{};
HWND s_capture = 0;

// The last press that can still be the first half of a double click; window 0 means there is none.
// The message is kept too, so presses of different buttons, or one on the caption and one in the
// client area, do not pair.
struct LastClick {
    HWND window = 0;
    UINT message = 0;
    uint64_t at = 0;
    POINT where{};
};
LastClick s_last_click;
constexpr uint64_t DOUBLE_CLICK_MS = 500;

// The toggle flips only as the key goes from up to down, so auto-repeat leaves it alone. From 0:
// press 0x81, repeat 0x81, release 0x01, press 0x80, release 0.
void set_key(uint8_t vk, bool down)
{
    if (down && !(s_keys[vk] & 0x80)) s_keys[vk] ^= 0x01;
    s_keys[vk] = uint8_t((s_keys[vk] & 0x01) | (down ? 0x80 : 0));
}

// The modifiers carried by each key or mouse event overrule the stored state, so a Shift released
// while no event came here does not stay down.
void track_modifiers(uint8_t modifiers)
{
    set_key(VK_SHIFT, modifiers & backend::MOD_SHIFT);
    set_key(VK_CONTROL, modifiers & backend::MOD_CONTROL);
    set_key(VK_MENU, modifiers & backend::MOD_ALT);
}

void handle_key(const backend::Event& event)
{
    bool down = event.type == backend::EventType::KeyDown;
    // Read before set_key overwrites it; it becomes the previous-state bit 30.
    bool was_down = s_keys[event.virtual_key] & 0x80;
    set_key(event.virtual_key, down);
    track_modifiers(event.modifiers);
    bool alt = event.modifiers & backend::MOD_ALT;
    HWND focus = GetFocus();
    HWND target = focus != 0 ? focus : GetActiveWindow();
    if (target == 0) return;
    bool system = alt || focus == 0 || event.virtual_key == VK_F10;
    UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    // Repeat count 1 in the low word, the character from bit 16 on for a press. Without Alt, a key
    // with character 0x61 gives 0x00610001 when first pressed and 0xC0000001 when released.
    DWORD lParam = 1 | (DWORD(down ? event.character : 0) << 16);
    if (alt) lParam |= 1UL << 29;
    if (was_down) lParam |= 1UL << 30;
    if (!down) lParam |= 1UL << 31;
    post_input(MSG{target, message, event.virtual_key, LPARAM(lParam), 0, {}});
}

WPARAM mouse_key_flags()
{
    WPARAM flags = 0;
    if (s_keys[VK_LBUTTON] & 0x80) flags |= MK_LBUTTON;
    if (s_keys[VK_RBUTTON] & 0x80) flags |= MK_RBUTTON;
    if (s_keys[VK_MBUTTON] & 0x80) flags |= MK_MBUTTON;
    if (s_keys[VK_SHIFT] & 0x80) flags |= MK_SHIFT;
    if (s_keys[VK_CONTROL] & 0x80) flags |= MK_CONTROL;
    return flags;
}

// The client-area message of a mouse event: WM_MOUSEMOVE, or the button's down or up message
// (down + 2 for a double click).
UINT client_message(const backend::Event& event)
{
    if (event.type == backend::EventType::MouseMove) return WM_MOUSEMOVE;
    UINT down = event.button == backend::MouseButton::Left    ? WM_LBUTTONDOWN
                : event.button == backend::MouseButton::Right ? WM_RBUTTONDOWN
                                                              : WM_MBUTTONDOWN;
    return event.type == backend::EventType::ButtonDown ? down : UINT(down + 1);
}

uint8_t button_key(backend::MouseButton button)
{
    return button == backend::MouseButton::Left    ? VK_LBUTTON
           : button == backend::MouseButton::Right ? VK_RBUTTON
                                                   : VK_MBUTTON;
}

// Records the press as well as testing it, so it must run once for each press. The distance limit
// is half the metric to either side: a metric of 4 allows 2 pixels.
bool is_double_click(HWND window, UINT message, POINT where)
{
    uint64_t at = kernel::clock::now_ms();
    bool twice = s_last_click.window == window && s_last_click.message == message &&
                 at - s_last_click.at <= DOUBLE_CLICK_MS &&
                 std::abs(where.x - s_last_click.where.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                 std::abs(where.y - s_last_click.where.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
    // A completed pair clears the record, so a third quick press starts anew instead of making a
    // second double click.
    s_last_click = twice ? LastClick{} : LastClick{window, message, at, where};
    Window* w = find_window(window);
    return twice && w && (w->window_class->style & CS_DBLCLKS);
}

// A click on a window of an inactive top-level window activates it first.
void activate_on_click(HWND window, int16_t hit, UINT message)
{
    HWND top = top_level_of(window);
    if (top == 0 || top == GetActiveWindow()) return;
    LRESULT answer = send(window, WM_MOUSEACTIVATE, top, MAKELONG(hit, message));
    if (answer != 3 /* MA_NOACTIVATE */ && answer != 4 /* MA_NOACTIVATEANDEAT */) {
        activate_window(top, WA_CLICKACTIVE);
    }
}

void handle_mouse(const backend::Event& event)
{
    s_cursor = POINT{int16_t(event.x), int16_t(event.y)};
    if (event.type != backend::EventType::MouseMove) {
        set_key(button_key(event.button), event.type == backend::EventType::ButtonDown);
    }
    track_modifiers(event.modifiers);
    // Stays HTCLIENT under a capture, so the captor gets client messages wherever the pointer is,
    // with coordinates that can be negative.
    int16_t hit = HTCLIENT;
    HWND target = s_capture != 0 ? s_capture : mouse_target(s_cursor, hit);
    if (target == 0) {
        // A click on a window disabled by a modal dialog brings the dialog forward.
        HWND under = top_level_of(WindowFromPoint(s_cursor));
        if (under != 0 && event.type == backend::EventType::ButtonDown) {
            MessageBeep(0);
            bring_modal_forward(under);
        }
        return;
    }
    UINT message = client_message(event);
    if (s_capture == 0) {
        send(target, WM_SETCURSOR, target, MAKELONG(hit, message));
        if (event.type == backend::EventType::ButtonDown) activate_on_click(target, hit, message);
        // The procedures just called may have destroyed the target.
        if (!find_window(target)) return;
    }
    if (hit != HTCLIENT) {
        // Non-client messages carry the hit-test code and screen coordinates.
        UINT nc = message - WM_MOUSEMOVE + WM_NCMOUSEMOVE;
        if (event.type == backend::EventType::ButtonDown && is_double_click(target, nc, s_cursor)) {
            // The non-client messages lie in the same order as the client ones: 0x0201 - 0x0200 +
            // 0x00A0 = 0x00A1 for a left press, and 2 more gives its double click, 0x00A3.
            nc += 2;
        }
        post_input(MSG{target, nc, WPARAM(hit), MAKELONG(s_cursor.x, s_cursor.y), 0, {}});
        return;
    }
    POINT client = s_cursor;
    ScreenToClient(target, &client);
    if (event.type == backend::EventType::ButtonDown &&
        is_double_click(target, message, s_cursor)) {
        message += 2;
    }
    post_input(MSG{target, message, mouse_key_flags(), MAKELONG(client.x, client.y), 0, {}});
}

}  // namespace

namespace {

// A disabled child passes the mouse to its parent.
HWND past_disabled(HWND window)
{
    // Climbs until a window is enabled or has no parent; a disabled top-level window is returned
    // as it is, and mouse_target turns it down.
    for (Window* w = find_window(window); w && w->parent && (w->style & WS_DISABLED);
         w = find_window(w->parent)) {
        window = w->parent;
    }
    return window;
}

// The deepest visible window under the point, from window down.
HWND deepest_at(Window* w, POINT screen)
{
    // The first visible child that holds the point wins, so the order of `children` decides where
    // siblings overlap.
    for (HWND child : w->children) {
        Window* c = find_window(child);
        if (!c || !(c->style & WS_VISIBLE)) continue;
        RECT r = screen_window_rect(c);
        if (PtInRect(&r, screen)) return deepest_at(c, screen);
    }
    return w->handle;
}

// The window under the point beneath a child: a later sibling, or else the parent.
HWND beneath(Window* child, POINT screen)
{
    Window* parent = find_window(child->parent);
    const auto& siblings = parent->children;
    auto it = std::find(siblings.begin(), siblings.end(), child->handle);
    for (it = it == siblings.end() ? it : it + 1; it != siblings.end(); ++it) {
        Window* c = find_window(*it);
        if (!c || !(c->style & WS_VISIBLE)) continue;
        RECT r = screen_window_rect(c);
        if (PtInRect(&r, screen)) return deepest_at(c, screen);
    }
    return parent->handle;
}

}  // namespace

// Returns 0 with HTERROR when no window is found or is_enabled_chain refuses it. A window without
// a parent is returned even if it answers HTTRANSPARENT, as the search beneath goes through the
// parent's children.
HWND mouse_target(POINT screen, int16_t& hit)
{
    HWND window = past_disabled(WindowFromPoint(screen));
    for (;;) {
        Window* w = find_window(window);
        if (!w || !is_enabled_chain(w)) {
            hit = HTERROR;
            return 0;
        }
        hit = int16_t(send(window, WM_NCHITTEST, 0, MAKELONG(screen.x, screen.y)));
        // A child that answers HTTRANSPARENT (a group box, a static text) lets the mouse
        // through to what lies beneath it, as in Windows.
        if (hit != HTTRANSPARENT || w->parent == 0) return window;
        window = past_disabled(beneath(w, screen));
    }
}

void convert_backend_event(const backend::Event& event)
{
    switch (event.type) {
        case backend::EventType::KeyDown:
        case backend::EventType::KeyUp:
            handle_key(event);
            break;
        case backend::EventType::MouseMove:
        case backend::EventType::ButtonDown:
        case backend::EventType::ButtonUp:
            handle_mouse(event);
            break;
        case backend::EventType::FocusLost:
            deactivate_application(event.surface);
            break;
        case backend::EventType::FocusGained:
            activate_surface_window(event.surface);
            break;
        case backend::EventType::Expose:
            present_surface_id(event.surface);
            break;
        case backend::EventType::Terminate:
            // Ends whichever GetMessage loop is running; the menu loop of run_popup_menu posts it
            // again for its caller.
            PostQuitMessage(0);
            break;
        case backend::EventType::LoginChecked:
            login_password::deliver_verdict(event);
            break;
    }
}

void forget_input_window(HWND window)
{
    // A capture left on a dead handle would keep drawing the mouse events to it.
    if (s_capture == window) s_capture = 0;
    if (s_last_click.window == window) s_last_click = LastClick{};
}

void reset_input()
{
    s_keys.fill(0);
    s_cursor = POINT{};
    s_capture = 0;
    s_last_click = LastClick{};
}

POINT cursor_position()
{
    return s_cursor;
}

void set_cursor_position(POINT point)
{
    s_cursor = point;
}

}  // namespace user

UINT WINAPI GetDoubleClickTime(void)
{
    return UINT(user::DOUBLE_CLICK_MS);
}

HWND WINAPI SetCapture(HWND window)
{
    HWND previous = user::s_capture;
    // An unknown handle releases the capture instead.
    user::s_capture = user::find_window(window) ? window : 0;
    return previous;
}

void WINAPI ReleaseCapture(void)
{
    user::s_capture = 0;
}

HWND WINAPI GetCapture(void)
{
    return user::s_capture;
}

int16_t WINAPI GetKeyState(int16_t virtualKey)
{
    // The cast keeps the index within the 256 entries. The state is that of the last converted
    // event, not of the message last fetched.
    uint8_t state = user::s_keys[uint8_t(virtualKey)];
    return int16_t((state & 0x80 ? 0x8000 : 0) | (state & 0x01));
}

int16_t WINAPI GetAsyncKeyState(int16_t virtualKey)
{
    return int16_t(user::s_keys[uint8_t(virtualKey)] & 0x80 ? 0x8000 : 0);
}
