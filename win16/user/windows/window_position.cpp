// ShowWindow, SetWindowPos and the rectangles of windows. Showing a window invalidates it
// whole; hiding or moving it uncovers what was beneath, which CS_SAVEBITS gives back from its
// saved pixels when nothing was drawn there meanwhile, and which is repainted otherwise.
#include <algorithm>

#include "messages/activation.h"
#include "painting/painting.h"
#include "win16/far_pointer.h"
#include "windows/window.h"

namespace user {

namespace {

void invalidate_whole(Window* w)
{
    w->frame_dirty = true;
    RECT all{0, 0, int16_t(w->client_rect.right - w->client_rect.left),
             int16_t(w->client_rect.bottom - w->client_rect.top)};
    if (!IsRectEmpty(&all)) {
        w->has_update = true;
        w->update = all;
        w->erase = true;
    }
    for (HWND child : w->children) {
        Window* c = find_window(child);
        if (c && (c->style & WS_VISIBLE)) invalidate_whole(c);
    }
}

// What a window covered, in screen coordinates, must be drawn again by what lies beneath.
void uncover(Window* w, const RECT& screen_area)
{
    if (Window* parent = find_window(w->parent)) {
        RECT area = screen_area;
        POINT origin = client_origin(parent);
        OffsetRect(&area, int16_t(-origin.x), int16_t(-origin.y));
        invalidate_client(parent, &area, true);
        return;
    }
    if (w->surface) return;  // a surface of its own leaves the others as they were
    if ((w->window_class->style & CS_SAVEBITS) && restore_bits_under(w)) return;
    expose_area(target_of(w).surface, screen_area, w->handle);
}

void restack(Window* w, HWND insert_after)
{
    if (Window* parent = find_window(w->parent)) {
        auto& siblings = parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), w->handle), siblings.end());
        auto place = siblings.begin();
        if (insert_after == HWND_BOTTOM) {
            place = siblings.end();
        } else if (insert_after != HWND_TOP && insert_after != HWND_TOPMOST &&
                   insert_after != HWND_NOTOPMOST) {
            auto after = std::find(siblings.begin(), siblings.end(), insert_after);
            place = after == siblings.end() ? siblings.begin() : after + 1;
        }
        siblings.insert(place, w->handle);
        return;
    }
    if (insert_after == HWND_TOPMOST) w->ex_style |= WS_EX_TOPMOST;
    if (insert_after == HWND_NOTOPMOST) w->ex_style &= ~DWORD(WS_EX_TOPMOST);
    insert_top_level(w->handle, insert_after);
    raise_window_surface(w->handle);
}

// The frame and the background of a window that has just been shown are drawn at once; its
// WM_PAINT comes later from the queue.
void draw_frame_and_background(HWND handle)
{
    Window* w = find_window(handle);
    if (!w || !is_visible(w)) return;
    if (w->frame_dirty) {
        w->frame_dirty = false;
        send(handle, WM_NCPAINT, 1, 0);
    }
    if (!(w = find_window(handle)) || !w->has_update || !w->erase) return;
    HDC dc = GetDC(handle);
    if (dc == 0) return;
    bool erased = send(handle, WM_ERASEBKGND, dc, 0) != 0;
    ReleaseDC(handle, dc);
    // One WM_ERASEBKGND per invalidation, as in Windows: a window that answered 0 painted its
    // background itself, and its WM_PAINT must not erase what it drew since.
    if ((w = find_window(handle))) {
        w->erase = false;
        w->erase_left = !erased;
    }
}

void show(Window* w, bool activate)
{
    HWND handle = w->handle;
    w->style |= WS_VISIBLE;
    show_window_surface(w, true);
    save_bits_under(w);
    invalidate_whole(w);
    if (activate && w->parent == 0) activate_window(handle, WA_ACTIVE);
    draw_frame_and_background(handle);
}

void hide(Window* w)
{
    RECT area = screen_window_rect(w);
    w->style &= ~DWORD(WS_VISIBLE);
    w->has_update = false;
    w->frame_dirty = false;
    show_window_surface(w, false);
    uncover(w, area);
}

}  // namespace

}  // namespace user

using user::Window;

namespace {

// The WINDOWPOS of a call, with the position and size it leaves alone filled in.
WINDOWPOS requested_pos(const Window* w, HWND insert_after, int16_t x, int16_t y, int16_t cx,
                        int16_t cy, UINT flags)
{
    bool visible = w->style & WS_VISIBLE;
    if (visible) flags &= ~UINT(SWP_SHOWWINDOW);
    if (!visible) flags &= ~UINT(SWP_HIDEWINDOW);
    WINDOWPOS pos{w->handle, insert_after, x, y, cx, cy, flags};
    if (flags & SWP_NOMOVE) {
        pos.x = w->window_rect.left;
        pos.y = w->window_rect.top;
    }
    if (flags & SWP_NOSIZE) {
        pos.cx = int16_t(w->window_rect.right - w->window_rect.left);
        pos.cy = int16_t(w->window_rect.bottom - w->window_rect.top);
    }
    return pos;
}

// Moves or resizes a window; pos.flags then tell WM_WINDOWPOSCHANGED what did not change.
// False when the window went away meanwhile.
bool apply_rect(HWND window, WINDOWPOS& pos)
{
    Window* w = user::find_window(window);
    RECT moved{pos.x, pos.y, int16_t(pos.x + std::max<int16_t>(pos.cx, 0)),
               int16_t(pos.y + std::max<int16_t>(pos.cy, 0))};
    if (EqualRect(&moved, &w->window_rect)) {
        pos.flags |= SWP_NOMOVE | SWP_NOSIZE;
        return true;
    }
    const RECT& old = w->window_rect;
    if (moved.left == old.left && moved.top == old.top) pos.flags |= SWP_NOMOVE;
    if (moved.right - moved.left == old.right - old.left &&
        moved.bottom - moved.top == old.bottom - old.top) {
        pos.flags |= SWP_NOSIZE;
    }
    bool visible = w->style & WS_VISIBLE;
    if (visible) user::uncover(w, user::screen_window_rect(w));
    w->window_rect = moved;
    user::calculate_client(w);
    if (!(w = user::find_window(window))) return false;
    user::place_surface(w);
    if (visible && !(pos.flags & SWP_NOREDRAW)) user::invalidate_whole(w);
    return true;
}

}  // namespace

BOOL WINAPI SetWindowPos(HWND window, HWND insertAfter, int16_t x, int16_t y, int16_t cx,
                         int16_t cy, UINT flags)
{
    Window* w = user::find_window(window);
    if (!w) return FALSE;
    bool visible = w->style & WS_VISIBLE;
    WINDOWPOS pos = requested_pos(w, insertAfter, x, y, cx, cy, flags);
    user::send(window, WM_WINDOWPOSCHANGING, 0, PtrToLParam(&pos));
    if (!(w = user::find_window(window))) return FALSE;
    if (!(pos.flags & SWP_NOZORDER)) user::restack(w, pos.hwndInsertAfter);
    if (!apply_rect(window, pos)) return FALSE;
    w = user::find_window(window);
    if (pos.flags & SWP_SHOWWINDOW) {
        user::show(w, !(pos.flags & SWP_NOACTIVATE));
    } else if (pos.flags & SWP_HIDEWINDOW) {
        user::hide(w);
    } else if (!(pos.flags & SWP_NOACTIVATE) && w->parent == 0 && visible) {
        user::activate_window(window, WA_ACTIVE);
    }
    if (!user::find_window(window)) return TRUE;
    user::send(window, WM_WINDOWPOSCHANGED, 0, PtrToLParam(&pos));
    if ((pos.flags & SWP_HIDEWINDOW) && user::find_window(window)) user::leave_window(window);
    return TRUE;
}

BOOL WINAPI ShowWindow(HWND window, int16_t command)
{
    Window* w = user::find_window(window);
    if (!w) return FALSE;
    BOOL was_visible = (w->style & WS_VISIBLE) != 0;
    if (command == SW_HIDE) {
        if (!was_visible) return FALSE;
        user::send(window, WM_SHOWWINDOW, FALSE, 0);
        SetWindowPos(window, 0, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return TRUE;
    }
    bool activate = command != SW_SHOWNOACTIVATE && command != SW_SHOWNA &&
                    command != SW_SHOWMINNOACTIVE && !(w->style & WS_CHILD);
    if (was_visible) {
        if (activate) user::activate_window(window, WA_ACTIVE);
        return TRUE;
    }
    user::send(window, WM_SHOWWINDOW, TRUE, 0);
    if (!user::find_window(window)) return FALSE;
    UINT flags = SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | (activate ? 0 : SWP_NOACTIVATE);
    if (!activate) flags |= SWP_NOZORDER;
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, flags);
    return FALSE;
}

BOOL WINAPI MoveWindow(HWND window, int16_t x, int16_t y, int16_t cx, int16_t cy, BOOL repaint)
{
    return SetWindowPos(window, 0, x, y, cx, cy,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL WINAPI BringWindowToTop(HWND window)
{
    return SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}
