// The data of a window: styles, identifiers, extra bytes, procedure and text, and the
// relations between windows.
#include <algorithm>
#include <cstring>

#include "user/text_copy.h"
#include "user/window.h"
#include "win16/far_pointer.h"
#include "win16/kernel.h"

namespace user {

namespace {

// Reads and changes the stored fields of a window and answers questions about its relatives. Calls
// first turn the handle into a Window and give 0, null or FALSE when there is none. Named indexes
// select fields, while others are byte offsets into the extra bytes, which extra_fits must approve
// before read_extra or write_extra touches them. Text goes through messages instead, so the window
// procedure decides what it is.
bool extra_fits(const Window* w, int16_t index, size_t size)
{
    // The sign is tested first, since a negative index would turn into a huge offset when
    // converted. With 6 extra bytes, a LONG fits at index 2 but not at 3.
    return index >= 0 && size_t(index) + size <= w->extra.size();
}

template <class T>
T read_extra(const Window* w, int16_t index)
{
    T value{};
    // Copied byte by byte because an offset need not be aligned for T. The range is not checked
    // here.
    std::memcpy(&value, w->extra.data() + index, sizeof value);
    return value;
}

template <class T>
T write_extra(Window* w, int16_t index, T value)
{
    T old = read_extra<T>(w, index);
    std::memcpy(w->extra.data() + index, &value, sizeof value);
    return old;
}

}  // namespace

}  // namespace user

using user::Window;

LONG WINAPI GetWindowLong(HWND window, int16_t index)
{
    Window* w = user::find_window(window);
    if (!w) return 0;
    switch (index) {
    case GWL_STYLE:
        return LONG(w->style);
    case GWL_EXSTYLE:
        return LONG(w->ex_style);
    default:
        // A negative index that is not named above ends here too and is refused by extra_fits. The
        // 0 returned then looks the same as a stored 0.
        return user::extra_fits(w, index, 4) ? user::read_extra<LONG>(w, index) : 0;
    }
}

LONG WINAPI SetWindowLong(HWND window, int16_t index, LONG value)
{
    Window* w = user::find_window(window);
    if (!w) return 0;
    LONG old = 0;
    switch (index) {
    case GWL_STYLE:
        old = LONG(w->style);
        // Only the field changes: no message is sent, nothing is repainted and the window's
        // surface is not placed anew.
        w->style = DWORD(value);
        return old;
    case GWL_EXSTYLE:
        old = LONG(w->ex_style);
        w->ex_style = DWORD(value);
        return old;
    default:
        return user::extra_fits(w, index, 4) ? user::write_extra<LONG>(w, index, value) : 0;
    }
}

WORD WINAPI GetWindowWord(HWND window, int16_t index)
{
    Window* w = user::find_window(window);
    if (!w) return 0;
    switch (index) {
    case GWW_HINSTANCE:
        return w->instance;
    case GWW_HWNDPARENT:
        // A child reports its parent and a top-level window its owner, as GetParent does.
        return w->parent != 0 ? w->parent : w->owner;
    case GWW_ID:
        return WORD(w->id);
    default:
        return user::extra_fits(w, index, 2) ? user::read_extra<WORD>(w, index) : 0;
    }
}

WORD WINAPI SetWindowWord(HWND window, int16_t index, WORD value)
{
    Window* w = user::find_window(window);
    if (!w) return 0;
    WORD old = 0;
    switch (index) {
    case GWW_ID:
        old = WORD(w->id);
        w->id = value;
        return old;
    case GWW_HINSTANCE:
        old = w->instance;
        w->instance = value;
        return old;
    default:
        // GWW_HWNDPARENT can be read but not set: it has no case here, and being negative it fails
        // the range check.
        return user::extra_fits(w, index, 2) ? user::write_extra<WORD>(w, index, value) : 0;
    }
}

WNDPROC WINAPI GetWindowProc(HWND window)
{
    Window* w = user::find_window(window);
    return w ? w->proc : nullptr;
}

WNDPROC WINAPI SetWindowProc(HWND window, WNDPROC proc)
{
    Window* w = user::find_window(window);
    // A null procedure is refused, so the window keeps the one it has. Null is also the answer for
    // an unknown window.
    if (!w || !proc) return nullptr;
    WNDPROC old = w->proc;
    w->proc = proc;
    return old;
}

void WINAPI SetWindowText(HWND window, LPCSTR text)
{
    // Null text is sent as an empty string, so procedures handling WM_SETTEXT need not expect null
    // from here.
    SendMessage(window, WM_SETTEXT, 0, PtrToLParam(text ? text : ""));
}

int16_t WINAPI GetWindowText(HWND window, LPSTR buffer, int16_t size)
{
    if (!buffer || size <= 0) return 0;
    // Terminated beforehand, so the caller has a valid string even if the window is unknown or its
    // procedure writes nothing.
    buffer[0] = '\0';
    return int16_t(SendMessage(window, WM_GETTEXT, WPARAM(size), PtrToLParam(buffer)));
}

int16_t WINAPI GetWindowTextLength(HWND window)
{
    return int16_t(SendMessage(window, WM_GETTEXTLENGTH, 0, 0));
}

BOOL WINAPI IsWindow(HWND window) { return user::find_window(window) != nullptr; }

BOOL WINAPI IsWindowVisible(HWND window)
{
    Window* w = user::find_window(window);
    return w && user::is_visible(w);
}

BOOL WINAPI IsChild(HWND parent, HWND window)
{
    // Follows parents only, never owners, so an owned dialog is not a child of its owner. The test
    // starts at the window's parent, so a window is not its own child, while a grandchild counts.
    for (Window* w = user::find_window(window); w && w->parent != 0; w = user::find_window(w->parent)) {
        if (w->parent == parent) return TRUE;
    }
    return FALSE;
}

HWND WINAPI GetParent(HWND window)
{
    Window* w = user::find_window(window);
    if (!w) return 0;
    return w->parent != 0 ? w->parent : w->owner;
}

// The desktop has no Window here; 0 stands for it, and GetTopWindow accordingly takes 0 to mean
// the top-level windows.
HWND WINAPI GetDesktopWindow(void) { return 0; }

HWND WINAPI GetTopWindow(HWND window)
{
    if (window == 0) {
        const auto& tops = user::top_level_order();
        return tops.empty() ? HWND(0) : tops.front();
    }
    Window* w = user::find_window(window);
    return w && !w->children.empty() ? w->children.front() : HWND(0);
}

HWND WINAPI GetWindow(HWND window, UINT relation)
{
    Window* w = user::find_window(window);
    if (!w) return 0;
    if (relation == GW_OWNER) return w->owner;
    if (relation == GW_CHILD) return w->children.empty() ? HWND(0) : w->children.front();
    Window* parent = user::find_window(w->parent);
    // A top-level window has no parent to be found, so its siblings are the other top-level
    // windows in z-order.
    const std::vector<HWND>& siblings = parent ? parent->children : user::top_level_order();
    if (siblings.empty()) return 0;
    auto at = std::find(siblings.begin(), siblings.end(), window);
    switch (relation) {
    case GW_HWNDFIRST:
        return siblings.front();
    case GW_HWNDLAST:
        return siblings.back();
    case GW_HWNDNEXT:
        // Stepping past either end gives 0 rather than wrapping round. In the order A, B, C, next
        // of B is C and next of C is 0.
        return at == siblings.end() || at + 1 == siblings.end() ? HWND(0) : *(at + 1);
    case GW_HWNDPREV:
        return at == siblings.end() || at == siblings.begin() ? HWND(0) : *(at - 1);
    default:
        return 0;
    }
}

HWND WINAPI FindWindow(LPCSTR className, LPCSTR title)
{
    for (HWND top : user::top_level_order()) {
        Window* w = user::find_window(top);
        // A null class or title matches anything, so with both null the topmost window is
        // returned. Class names are compared without regard to case, but the title must match
        // exactly.
        if (className && lstrcmpi(w->window_class->name.c_str(), className) != 0) continue;
        if (title && w->text != title) continue;
        return top;
    }
    return 0;
}
