// How each kind of button is drawn. Not part of the API.
#pragma once

#include "win16/user.h"

namespace user {

struct ButtonLook {
    UINT check = BST_UNCHECKED;
    bool pushed = false;
    bool focused = false;
    HFONT font = 0;
};

void paint_button(HWND window, const ButtonLook& look);

}  // namespace user
