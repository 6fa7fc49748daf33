// The system menu of captioned windows: the standard items for the window's style, private
// copies that GetSystemMenu hands out and EnableMenuItem greys, and the commands they allow.
#include "menus/system_menu.h"

#include <unordered_map>

#include "kernel/handle_allocator.h"
#include "menus/system_menu_items.h"

namespace user {
namespace {

// Builds system menus from a window's style bits and keeps a private, changeable copy for windows
// that asked for one through GetSystemMenu. Two maps work together: one leads from the window to
// its menu handle, the other from the handle to the items, and both entries are added and removed
// together. EnableMenuItem and GetMenuState reach the items by handle through find_item. A window
// without a copy gets a freshly built list at each request.
struct Menu {
    HWND window = 0;
    std::vector<MenuItem> items;
};

std::unordered_map<HMENU, Menu> s_menus;
std::unordered_map<HWND, HMENU> s_private_copies;
kernel::HandleAllocator s_menu_handles{0x7000, 0xFFFF};

// Passes over handles that still key a menu in s_menus, so a new menu cannot replace a live one.
HMENU unused_handle()
{
    return s_menu_handles.next([](HMENU h) { return s_menus.count(h) != 0; });
}

MenuItem item(UINT id, const char* text, bool grayed = false)
{
    return MenuItem{id, text, static_cast<UINT>(grayed ? MF_GRAYED : 0), false};
}

MenuItem separator()
{
    return MenuItem{0, "", 0, true};
}

// The greying follows the window's state at the moment of the call: a maximized window gets
// Restore enabled and Move, Size and Maximize grey. A window that can be neither sized, minimized
// nor maximized gets the short list.
std::vector<MenuItem> standard_items(HWND window)
{
    LONG style = GetWindowLong(window, GWL_STYLE);
    bool sizable = (style & WS_THICKFRAME) != 0;
    bool top_level = !(style & WS_CHILD);
    bool can_minimize = top_level && (style & WS_MINIMIZEBOX);
    bool can_maximize = top_level && (style & WS_MAXIMIZEBOX);
    if (!sizable && !can_minimize && !can_maximize) {
        return {item(SC_MOVE, "&Move"), item(SC_CLOSE, "&Close\tAlt+F4"), separator(),
                item(SC_TASKLIST, "S&witch To...\tCtrl+Esc")};
    }
    bool restorable = (style & (WS_MINIMIZE | WS_MAXIMIZE)) != 0;
    return {item(SC_RESTORE, "&Restore", !restorable),
            item(SC_MOVE, "&Move", (style & WS_MAXIMIZE) != 0),
            item(SC_SIZE, "&Size", !sizable || (style & WS_MAXIMIZE)),
            item(SC_MINIMIZE, "Mi&nimize", !can_minimize || (style & WS_MINIMIZE)),
            item(SC_MAXIMIZE, "Ma&ximize", !can_maximize || (style & WS_MAXIMIZE)),
            separator(),
            item(SC_CLOSE, "&Close\tAlt+F4"),
            separator(),
            item(SC_TASKLIST, "S&witch To...\tCtrl+Esc")};
}

// By position, separators count too; by command they are skipped, as their id is 0. The pointer
// leads into the stored vector and is valid only while that menu exists.
MenuItem* find_item(HMENU menu, UINT item_id, UINT flags)
{
    auto found = s_menus.find(menu);
    if (found == s_menus.end()) {
        return nullptr;
    }
    std::vector<MenuItem>& items = found->second.items;
    if (flags & MF_BYPOSITION) {
        return item_id < items.size() ? &items[item_id] : nullptr;
    }
    for (MenuItem& candidate : items) {
        if (!candidate.separator && candidate.id == item_id) {
            return &candidate;
        }
    }
    return nullptr;
}

}  // namespace

std::vector<MenuItem> system_menu_items(HWND window)
{
    auto copy = s_private_copies.find(window);
    if (copy != s_private_copies.end()) {
        // The copy is returned as it stands: its greying dates from its creation and
        // EnableMenuItem calls, not from the present style.
        return s_menus[copy->second].items;
    }
    return standard_items(window);
}

bool system_command_enabled(HWND window, UINT command)
{
    auto copy = s_private_copies.find(window);
    if (copy == s_private_copies.end()) {
        return true;
    }
    // The low four bits of a system command are used by the system itself, so 0xF012 has to be
    // looked up as SC_MOVE, 0xF010. A command that the menu does not contain counts as enabled.
    MenuItem* found = find_item(copy->second, command & 0xFFF0, MF_BYCOMMAND);
    return found == nullptr || !(found->flags & (MF_GRAYED | MF_DISABLED));
}

void forget_system_menu(HWND window)
{
    auto copy = s_private_copies.find(window);
    if (copy != s_private_copies.end()) {
        s_menus.erase(copy->second);
        s_private_copies.erase(copy);
    }
}

}  // namespace user

HMENU WINAPI GetSystemMenu(HWND window, BOOL revert)
{
    if (!IsWindow(window) || !(GetWindowLong(window, GWL_STYLE) & WS_SYSMENU)) {
        return 0;
    }
    // Dropping the copy brings the standard items back and ends the old handle, so there is no
    // handle to return.
    if (revert) {
        user::forget_system_menu(window);
        return 0;
    }
    auto copy = user::s_private_copies.find(window);
    if (copy != user::s_private_copies.end()) {
        return copy->second;
    }
    HMENU menu = user::unused_handle();
    user::s_menus[menu] = user::Menu{window, user::standard_items(window)};
    user::s_private_copies[window] = menu;
    return menu;
}

// Returns the earlier grey and disabled bits, or -1 if there is no such item. Both bits are
// replaced, so flags with neither of them enable the item.
BOOL WINAPI EnableMenuItem(HMENU menu, UINT item, UINT flags)
{
    user::MenuItem* found = user::find_item(menu, item, flags);
    if (found == nullptr) {
        return -1;
    }
    UINT previous = found->flags & (MF_GRAYED | MF_DISABLED);
    found->flags = flags & (MF_GRAYED | MF_DISABLED);
    return static_cast<BOOL>(previous);
}

UINT WINAPI GetMenuState(HMENU menu, UINT item, UINT flags)
{
    user::MenuItem* found = user::find_item(menu, item, flags);
    if (found == nullptr) {
        return static_cast<UINT>(-1);
    }
    return found->separator ? MF_SEPARATOR : found->flags;
}
