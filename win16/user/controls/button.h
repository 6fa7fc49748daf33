// The button class's procedure and what the dialog manager asks of buttons. Not part of the API.
#pragma once

#include "win16/user.h"

namespace user {

LRESULT CALLBACK button_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The low four bits of a button's style: BS_PUSHBUTTON, BS_AUTORADIOBUTTON, ...
UINT button_kind(HWND window);
// What a click does: an automatic check box toggles, an automatic radio button checks itself
// and clears the others of its group; then the parent gets BN_CLICKED.
void click_button(HWND window);

}  // namespace user
