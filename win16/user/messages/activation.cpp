// Activation moves in Windows 3.1's order: the window losing it gets WM_NCACTIVATE(FALSE) and
// WM_ACTIVATE(WA_INACTIVE), the application WM_ACTIVATEAPP when it crosses applications, then
// the window gaining it WM_NCACTIVATE(TRUE) and WM_ACTIVATE, whose default sets the focus. A
// window that answers WM_NCACTIVATE(FALSE) with 0 keeps the activation.
#include "messages/activation.h"

#include "kernel/runtime.h"
#include "painting/presentation.h"
#include "windows/window.h"

namespace user {

namespace {

// Moves the activation and the keyboard focus between windows by sending messages that run window
// procedures before the call returns. The three variables here are the whole state: the active
// top-level window, the focus window, and whether the application counts as active. Backend focus
// events, hiding or destroying a window and the API calls at the end all pass through
// activate_window, deactivate_to_none and set_focus_to. A procedure may destroy windows or call
// back in here, so handles are often looked up again after a send.
HWND s_active = 0;
HWND s_focus = 0;
bool s_application_active = false;

void send_activate_app(BOOL active)
{
    // The list is a copy, so a handler that creates, destroys or reorders windows does not disturb
    // the loop.
    std::vector<HWND> tops = top_level_order();
    for (HWND top : tops) send(top, WM_ACTIVATEAPP, WPARAM(active), 0);
}

// The window and the windows it owns come to the top of their band, the owned ones above it.
void bring_to_top(HWND window)
{
    insert_top_level(window, HWND_TOP);
    std::vector<HWND> tops = top_level_order();
    // Going from back to front keeps the owned windows in their order: with B above C, both owned
    // by A, C is raised first and B second, giving B, C, A.
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        Window* w = find_window(*it);
        if (w && w->owner == window) bring_to_top(*it);
    }
    raise_window_surface(window);
}

bool can_activate(const Window* w)
{
    // A null window is refused, so results of find_window can be passed straight in. Visibility is
    // not part of this test; callers that need it ask separately.
    return w && w->parent == 0 && !(w->style & WS_DISABLED) && !w->destroying;
}

bool contains(HWND outer, HWND inner)
{
    return inner != 0 && (inner == outer || IsChild(outer, inner));
}

// The window that takes the activation when the active one goes: its owner when it can, else
// the top visible window of the task.
HWND next_active(HWND leaving)
{
    // The leaving window may no longer be found; the owner is then skipped and the search goes
    // straight to the top-level order.
    Window* w = find_window(leaving);
    Window* owner = w ? find_window(w->owner) : nullptr;
    if (can_activate(owner) && is_visible(owner)) return owner->handle;
    for (HWND top : top_level_order()) {
        Window* candidate = find_window(top);
        if (top != leaving && can_activate(candidate) && is_visible(candidate)) return top;
    }
    return 0;
}

bool owned_by(const Window* w, HWND owner)
{
    // The whole chain of owners is followed, so a dialog owned by another dialog still counts as
    // owned by the main window.
    for (Window* o = find_window(w->owner); o; o = find_window(o->owner)) {
        if (o->handle == owner) return true;
    }
    return false;
}

void set_focus_to(HWND window)
{
    HWND old = s_focus;
    if (old == window) return;
    // Set before the messages, so that GetFocus gives the new window inside WM_KILLFOCUS. If that
    // handler moves the focus from here to a third window, the test below fails and this window
    // gets no WM_SETFOCUS.
    s_focus = window;
    if (old != 0 && find_window(old)) send(old, WM_KILLFOCUS, window, 0);
    if (window != 0 && s_focus == window && find_window(window)) send(window, WM_SETFOCUS, old, 0);
}

void deactivate_to_none(HWND active)
{
    s_active = 0;
    send(active, WM_ACTIVATE, WA_INACTIVE, 0);
    if (s_application_active) {
        s_application_active = false;
        send_activate_app(FALSE);
    }
    set_focus_to(0);
}

}  // namespace

bool activate_window(HWND window, WPARAM state, bool forced)
{
    Window* w = find_window(window);
    if (!can_activate(w)) return false;
    HWND previous = s_active;
    if (previous == window) return true;
    if (previous != 0 && find_window(previous)) {
        LRESULT kept = send(previous, WM_NCACTIVATE, FALSE, 0);
        // A zero answer counts as a refusal only while the window still exists; one destroyed
        // during the message cannot hold on to the activation.
        if (kept == 0 && !forced && find_window(previous)) return false;
        send(previous, WM_ACTIVATE, WA_INACTIVE, MAKELONG(window, 0));
    }
    // The messages to the previous window may have destroyed the new one.
    if (!find_window(window)) return false;
    s_active = window;
    bring_to_top(window);
    if (!s_application_active) {
        // Set before the broadcast, so that an activation made by one of its handlers does not
        // announce the application a second time.
        s_application_active = true;
        send_activate_app(TRUE);
    }
    send(window, WM_NCACTIVATE, TRUE, 0);
    send(window, WM_ACTIVATE, state, MAKELONG(previous, 0));
    return true;
}

void deactivate_application(backend::SurfaceId surface)
{
    HWND active = s_active;
    if (active == 0) return;
    Target target = target_of(find_window(active));
    // Losing the surface of a window other than the active one changes nothing; NO_SURFACE skips
    // this test.
    if (surface != backend::NO_SURFACE && (!target.surface || target.surface->id != surface))
        return;
    if (send(active, WM_NCACTIVATE, FALSE, 0) == 0 && find_window(active)) {
        // Kept: the window stays active and, on a real screen, keeps the keyboard.
        raise_window_surface(active);
        return;
    }
    deactivate_to_none(active);
}

void activate_surface_window(backend::SurfaceId surface)
{
    HWND window = window_of_surface(surface);
    if (window == 0 || window == s_active) return;
    Window* w = find_window(window);
    if (w->style & WS_DISABLED) {
        bring_modal_forward(window);
        return;
    }
    activate_window(window, WA_ACTIVE);
}

void bring_modal_forward(HWND disabled)
{
    HWND modal = 0;
    // The search runs from the front, so of several owned windows that qualify the topmost is
    // chosen.
    for (HWND top : top_level_order()) {
        Window* candidate = find_window(top);
        if (top != disabled && can_activate(candidate) && is_visible(candidate) &&
            owned_by(candidate, disabled)) {
            modal = top;
            break;
        }
    }
    if (modal == 0) modal = s_active;
    // For a window already active, activate_window returns true without raising anything, so the
    // surface is raised here.
    if (modal != 0 && activate_window(modal, WA_ACTIVE)) raise_window_surface(modal);
}

void leave_window(HWND window)
{
    if (s_active == window) {
        HWND next = next_active(window);
        // Forced, because the leaving window must not keep the activation by answering 0.
        if (next == 0 || !activate_window(next, WA_ACTIVE, true)) {
            send(window, WM_NCACTIVATE, FALSE, 0);
            // Checked again because the handler of WM_NCACTIVATE may already have activated
            // another window.
            if (s_active == window) deactivate_to_none(window);
        }
    }
    // This also covers a window that was not active but held the focus in itself or a child. If
    // the activation above already moved the focus out, nothing is sent.
    if (contains(window, s_focus)) set_focus_to(0);
}

void reset_activation()
{
    s_active = 0;
    s_focus = 0;
    s_application_active = false;
}

}  // namespace user

HWND WINAPI GetActiveWindow(void)
{
    return user::s_active;
}

HWND WINAPI SetActiveWindow(HWND window)
{
    HWND previous = user::s_active;
    if (!user::activate_window(user::top_level_of(window), WA_ACTIVE)) return 0;
    return previous;
}

HWND WINAPI GetFocus(void)
{
    return user::s_focus;
}

HWND WINAPI SetFocus(HWND window)
{
    HWND previous = user::s_focus;
    if (window == 0) {
        user::set_focus_to(0);
        return previous;
    }
    user::Window* w = user::find_window(window);
    if (!w) return 0;
    HWND top = user::top_level_of(window);
    // Activation comes first, since handling WM_ACTIVATE may put the focus elsewhere; the call
    // below then moves it to the requested window.
    if (top != user::s_active && !user::activate_window(top, WA_ACTIVE)) return 0;
    user::set_focus_to(window);
    return previous;
}

BOOL WINAPI EnableWindow(HWND window, BOOL enable)
{
    user::Window* w = user::find_window(window);
    if (!w) return FALSE;
    BOOL was_disabled = (w->style & WS_DISABLED) != 0;
    if (!enable) user::send(window, WM_CANCELMODE, 0, 0);
    // The handler of WM_CANCELMODE may have destroyed the window, so the earlier pointer is not
    // reused.
    w = user::find_window(window);
    // No change, no WM_ENABLE: for a disabled window and enable FALSE both sides are 1. The result
    // is the state before the call, not success.
    if (!w || was_disabled == !enable) return was_disabled;
    if (enable) {
        w->style &= ~DWORD(WS_DISABLED);
    } else {
        w->style |= WS_DISABLED;
        // The style bit is already set here, so a WM_KILLFOCUS handler sees the window as
        // disabled.
        if (user::contains(window, user::s_focus)) user::set_focus_to(0);
    }
    user::send(window, WM_ENABLE, WPARAM(enable ? TRUE : FALSE), 0);
    return was_disabled;
}

BOOL WINAPI IsWindowEnabled(HWND window)
{
    user::Window* w = user::find_window(window);
    return w && !(w->style & WS_DISABLED);
}
