// The items of system menus: the standard ones of a window's style and the private copies that
// GetSystemMenu hands out. Not part of the API.
#pragma once

#include <string>
#include <vector>

#include "win16/user.h"

namespace user {

struct MenuItem {
    UINT id = 0;
    std::string text;  // a tab separates the label from its key
    UINT flags = 0;    // MF_GRAYED, MF_DISABLED
    bool separator = false;
};

// The items a window's system menu has now: its private copy, or the standard items greyed as
// its state asks.
std::vector<MenuItem> system_menu_items(HWND window);

// The class of the popup, registered with the built-in classes.
void register_popup_menu_class();
// The popup that shows a menu and lets the user choose; returns the chosen command, 0 for none.
// `clicked`: the current message is the click on the owner's system-menu box that opened it.
UINT run_popup_menu(HWND owner, const std::vector<MenuItem>& items, POINT at, bool clicked);

}  // namespace user
