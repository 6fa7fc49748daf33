// The system menu of captioned windows, as the window manager's default processing needs it.
// Not part of the API.
#pragma once

#include "win16/types.h"

namespace user {

// False when the window's system menu has the command greyed or disabled (a greyed Close
// refuses SC_CLOSE); true for windows without a private system menu.
bool system_command_enabled(HWND window, UINT command);
// Opens the system menu of a window (Alt+Space, or a click on the system-menu box) and runs it
// until an item is chosen or it is dismissed; a chosen item is sent as WM_SYSCOMMAND. When a
// click opened it, a second click on the box within the double-click time chooses Close.
void track_system_menu(HWND window, bool clicked);
// Drops the window's private copy when the window is destroyed.
void forget_system_menu(HWND window);

}  // namespace user
