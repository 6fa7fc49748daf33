// How windows stand to each other: parents, owners, children, siblings in z-order.
#include <algorithm>

#include "win16/kernel.h"
#include "windows/window.h"

using user::Window;

// Answers questions about the window tree by following the parent and owner handles and the child
// lists of the records. Handle 0 is never a record: as a parent it marks a top-level window, whose
// siblings are then the entries of top_level_order. Lists run from front to back, so the first
// entry is the uppermost window.
BOOL WINAPI IsWindow(HWND window)
{
    return user::find_window(window) != nullptr;
}

BOOL WINAPI IsWindowVisible(HWND window)
{
    Window* w = user::find_window(window);
    return w && user::is_visible(w);
}

BOOL WINAPI IsChild(HWND parent, HWND window)
{
    // The walk compares ancestors only, so a window is not its own child, and it ends before
    // comparing a parent of 0.
    for (Window* w = user::find_window(window); w && w->parent != 0;
         w = user::find_window(w->parent)) {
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

HWND WINAPI GetDesktopWindow(void)
{
    return 0;
}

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
    // A window whose parent has no record is looked up among the top-level windows.
    const std::vector<HWND>& siblings = parent ? parent->children : user::top_level_order();
    if (siblings.empty()) return 0;
    auto at = std::find(siblings.begin(), siblings.end(), window);
    switch (relation) {
        case GW_HWNDFIRST:
            return siblings.front();
        case GW_HWNDLAST:
            return siblings.back();
        case GW_HWNDNEXT:
            // For siblings A, B, C, the next after B is C and the next after C is 0; a window
            // absent from the list also gives 0.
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
        // A null class name or title matches every window. Class names are compared without regard
        // to case, titles exactly.
        if (className && lstrcmpi(w->window_class->name.c_str(), className) != 0) continue;
        if (title && w->text != title) continue;
        return top;
    }
    return 0;
}
