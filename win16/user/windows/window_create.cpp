// CreateWindowEx and DestroyWindow, with the messages Windows 3.1 sends: WM_GETMINMAXINFO (for
// overlapped and sizeable windows), WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE,
// and for a visible window what ShowWindow sends; on destruction the hiding, the loss of
// activation, WM_DESTROY parents first and WM_NCDESTROY children first.
#include <algorithm>

#include "menus/system_menu.h"
#include "messages/activation.h"
#include "messages/input.h"
#include "messages/message_queue.h"
#include "messages/timers.h"
#include "painting/painting.h"
#include "win16/far_pointer.h"
#include "windows/window.h"

namespace user {

namespace {

// Creates and destroys windows while the program's own code runs between the steps. CreateWindowEx
// finds the class, new_window makes and links the record, send_creation_messages lets the window
// refuse, and then come size, move, the parent's notice and showing. DestroyWindow takes owned
// windows first, hides the window and leaves its tree to destroy_tree, which ends in free_window.
// A message may destroy the window, so these two functions carry the handle and look up the record
// again.
bool is_overlapped(DWORD style)
{
    return !(style & (WS_POPUP | WS_CHILD));
}

RECT initial_rect(DWORD style, int16_t x, int16_t y, int16_t cx, int16_t cy)
{
    int16_t screen_x = GetSystemMetrics(SM_CXSCREEN);
    int16_t screen_y = GetSystemMetrics(SM_CYSCREEN);
    if (is_overlapped(style)) {
        // A default x decides y as well, and a default cx decides cy. On a 640 by 480 screen an
        // overlapped window gets 480 by 360 at (80, 60).
        if (x == CW_USEDEFAULT) {
            x = int16_t(screen_x / 8);
            y = int16_t(screen_y / 8);
        }
        if (cx == CW_USEDEFAULT) {
            cx = int16_t(screen_x * 3 / 4);
            cy = int16_t(screen_y * 3 / 4);
        }
    } else {
        if (x == CW_USEDEFAULT) x = y = 0;
        if (cx == CW_USEDEFAULT) cx = cy = 0;
    }
    // A negative size counts as 0, so right and bottom do not start out before left and top.
    return RECT{x, y, int16_t(x + std::max<int16_t>(cx, 0)), int16_t(y + std::max<int16_t>(cy, 0))};
}

// What a maximized window would take: the screen and its frame; what tracking allows.
MINMAXINFO default_min_max_info()
{
    int16_t frame = GetSystemMetrics(SM_CXFRAME);
    int16_t screen_x = GetSystemMetrics(SM_CXSCREEN);
    int16_t screen_y = GetSystemMetrics(SM_CYSCREEN);
    MINMAXINFO sizes{};
    // The frame hangs outside the screen: with 640 by 480 and a frame of 4 this is 648 by 488,
    // placed at (-4, -4).
    sizes.ptMaxSize = POINT{int16_t(screen_x + 2 * frame), int16_t(screen_y + 2 * frame)};
    sizes.ptMaxPosition = POINT{int16_t(-frame), int16_t(-frame)};
    sizes.ptMinTrackSize =
        POINT{int16_t(GetSystemMetrics(SM_CYCAPTION) * 5), GetSystemMetrics(SM_CYCAPTION)};
    sizes.ptMaxTrackSize = sizes.ptMaxSize;
    return sizes;
}

void link_window(Window* w, HWND parent)
{
    if (w->style & WS_CHILD) {
        // Children are linked at the bottom, so that the first one created comes first.
        w->parent = parent;
        // The lookup is not tested because CreateWindowEx has already refused a child without an
        // existing parent.
        find_window(parent)->children.push_back(w->handle);
    } else {
        // A child window given as parent stands for its top-level window, so an owner is itself
        // top-level.
        w->owner = parent != 0 ? top_level_of(parent) : HWND(0);
        // A window stands above its owner: one owned by a topmost window is topmost too.
        if (Window* owner = find_window(w->owner); owner && (owner->ex_style & WS_EX_TOPMOST)) {
            w->ex_style |= WS_EX_TOPMOST;
        }
        // The topmost bit must be settled before this, since topmost windows stand ahead of the
        // others in the order.
        insert_top_level(w->handle, HWND_TOP);
    }
}

void unlink_window(Window* w)
{
    if (Window* parent = find_window(w->parent)) {
        auto& siblings = parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), w->handle), siblings.end());
    }
    remove_top_level(w->handle);
}

void notify_parent(Window* w, UINT event)
{
    if ((w->style & WS_CHILD) && !(w->ex_style & WS_EX_NOPARENTNOTIFY)) {
        send(w->parent, WM_PARENTNOTIFY, WPARAM(event), MAKELONG(w->handle, w->id));
    }
}

void free_window(HWND handle)
{
    Window* w = find_window(handle);
    if (!w) return;
    // Timers, messages, input state, device contexts and menu are dropped while the record still
    // exists, so nothing stays tied to the handle. Unlinking needs the record too, and its removal
    // comes last.
    kill_window_timers(handle);
    forget_window_messages(handle);
    forget_input_window(handle);
    release_window_dcs(handle);
    forget_system_menu(handle);
    unlink_window(w);
    w->window_class->windows--;
    remove_window(handle);
}

// WM_DESTROY goes to a window before its children, WM_NCDESTROY after them.
void destroy_tree(HWND handle)
{
    send(handle, WM_DESTROY, 0, 0);
    Window* w = find_window(handle);
    if (!w) return;
    // A copy is walked because each freed child takes itself out of the parent's list. For a
    // parent P with a child C the order is WM_DESTROY to P, then to C, WM_NCDESTROY to C, then to
    // P.
    std::vector<HWND> children = w->children;
    for (HWND child : children) {
        if (Window* c = find_window(child)) {
            // The mark makes a DestroyWindow call from the child's own handlers return at once
            // instead of starting a second destruction.
            c->destroying = true;
            destroy_tree(child);
        }
    }
    send(handle, WM_NCDESTROY, 0, 0);
    free_window(handle);
}

void send_size_and_move(Window* w)
{
    send(w->handle, WM_SIZE, SIZE_RESTORED,
         MAKELONG(w->client_rect.right - w->client_rect.left,
                  w->client_rect.bottom - w->client_rect.top));
    if (Window* again = find_window(w->handle)) {
        send(w->handle, WM_MOVE, 0, MAKELONG(again->client_rect.left, again->client_rect.top));
    }
}

}  // namespace

void calculate_client(Window* w)
{
    // A copy is sent, so window_rect stays as it is whatever the procedure writes. If it writes
    // nothing, the client area is the whole window.
    RECT rect = w->window_rect;
    send(w->handle, WM_NCCALCSIZE, FALSE, PtrToLParam(&rect));
    if (Window* again = find_window(w->handle)) again->client_rect = rect;
}

}  // namespace user

using user::Window;

namespace user {

namespace {

Window* new_window(WindowClass* window_class, const CREATESTRUCT& create)
{
    Window* w = add_window();
    if (!w) return nullptr;
    DWORD style = DWORD(create.style);
    w->window_class = window_class;
    window_class->windows++;
    w->proc = window_class->proc;
    w->text = create.lpszName ? create.lpszName : "";
    // The window stays hidden during the messages of creation; ShowWindow makes it visible at the
    // end of CreateWindowEx.
    w->style = style & ~DWORD(WS_VISIBLE);
    w->ex_style = create.dwExStyle;
    w->instance = create.hInstance;
    w->extra.assign(size_t(window_class->window_extra), 0);
    // For a child the menu argument carries the control's id.
    w->id = (style & WS_CHILD) ? UINT(create.hMenu) : 0;
    w->window_rect = initial_rect(style, create.x, create.y, create.cx, create.cy);
    w->client_rect = w->window_rect;
    link_window(w, create.hwndParent);
    return w;
}

// The messages of creation up to WM_CREATE's answer; false when the window refused to be
// created or went away meanwhile.
bool send_creation_messages(HWND handle, CREATESTRUCT& create)
{
    DWORD style = DWORD(create.style);
    if (is_overlapped(style) || (style & WS_THICKFRAME)) {
        MINMAXINFO sizes = default_min_max_info();
        send(handle, WM_GETMINMAXINFO, 0, PtrToLParam(&sizes));
    }
    if (!find_window(handle)) return false;
    // A refusal here gets WM_NCDESTROY alone, without WM_DESTROY, because WM_CREATE was never
    // sent.
    if (!send(handle, WM_NCCREATE, 0, PtrToLParam(&create))) {
        send(handle, WM_NCDESTROY, 0, 0);
        free_window(handle);
        return false;
    }
    Window* w = find_window(handle);
    if (!w) return false;
    calculate_client(w);
    if (!(w = find_window(handle))) return false;
    place_surface(w);
    // Past WM_NCCREATE a refusal takes the full way through DestroyWindow, so WM_DESTROY is sent
    // as well.
    if (send(handle, WM_CREATE, 0, PtrToLParam(&create)) == -1) {
        DestroyWindow(handle);
        return false;
    }
    return find_window(handle) != nullptr;
}

}  // namespace

}  // namespace user

HWND WINAPI CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR title, DWORD style, int16_t x,
                           int16_t y, int16_t cx, int16_t cy, HWND parent, HMENU menuOrId,
                           HINSTANCE instance, void* param)
{
    user::WindowClass* window_class = user::find_class(className, instance);
    if (!window_class || (parent != 0 && !user::find_window(parent))) return 0;
    if ((style & WS_CHILD) && parent == 0) return 0;
    // Overlapped windows always have a caption and clip their siblings.
    if (user::is_overlapped(style)) style |= WS_CLIPSIBLINGS | WS_CAPTION;
    // The structure holds its fields in this order, with cy before cx and y before x.
    CREATESTRUCT create{param, instance, menuOrId,    parent, cy,        cx,
                        y,     x,        LONG(style), title,  className, exStyle};
    Window* w = user::new_window(window_class, create);
    if (!w) return 0;
    HWND handle = w->handle;
    if (!user::send_creation_messages(handle, create)) return 0;
    user::find_window(handle)->created = true;
    user::send_size_and_move(user::find_window(handle));
    if (!(w = user::find_window(handle))) return 0;
    user::notify_parent(w, WM_CREATE);
    if ((style & WS_VISIBLE) && user::find_window(handle)) ShowWindow(handle, SW_SHOW);
    // A handler may have destroyed the window while it was being shown; the caller then gets 0.
    return user::find_window(handle) ? handle : HWND(0);
}

HWND WINAPI CreateWindow(LPCSTR className, LPCSTR title, DWORD style, int16_t x, int16_t y,
                         int16_t cx, int16_t cy, HWND parent, HMENU menuOrId, HINSTANCE instance,
                         void* param)
{
    return CreateWindowEx(0, className, title, style, x, y, cx, cy, parent, menuOrId, instance,
                          param);
}

BOOL WINAPI DestroyWindow(HWND window)
{
    Window* w = user::find_window(window);
    // A repeated call during destruction answers TRUE and does nothing; an unknown handle gives
    // FALSE.
    if (!w || w->destroying) return w != nullptr;
    w->destroying = true;
    // Owned windows go first, each completely.
    std::vector<HWND> tops = user::top_level_order();
    // The order is copied because nested calls remove windows from it. Each call takes only the
    // windows directly owned, and the recursion reaches those further down.
    for (HWND top : tops) {
        Window* owned = user::find_window(top);
        if (owned && owned->owner == window) DestroyWindow(top);
    }
    if (!(w = user::find_window(window))) return TRUE;
    user::notify_parent(w, WM_DESTROY);
    if ((w = user::find_window(window)) && (w->style & WS_VISIBLE)) {
        SetWindowPos(window, 0, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (user::find_window(window)) user::leave_window(window);
    if (user::find_window(window)) user::destroy_tree(window);
    return TRUE;
}
