// The LISTBOX class's procedure and state. Not part of the API.
#pragma once

#include <string>
#include <vector>

#include "win16/user.h"

namespace user {

LRESULT CALLBACK list_box_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

struct ListItem {
    std::string text;
    DWORD data = 0;
};

struct ListBoxState {
    std::vector<ListItem> items;
    int16_t selection = LB_ERR;
    int16_t top = 0;
    HFONT font = 0;
    int16_t made_height = 0;  // the window's height as it was made
    int16_t row_height = 0;   // of the font, measured when the font is set
    HWND scroll_bar = 0;  // the vertical bar, a child control, when WS_VSCROLL was asked for
    bool focused = false;
    bool tracking = false;
};

int16_t list_item_height(const ListBoxState& state);
// The rows that fit the control.
int16_t list_visible_rows(HWND window, const ListBoxState& state);
// The client area that the items use, left of the scroll bar when it is shown.
RECT list_item_area(HWND window, const ListBoxState& state);
void paint_list_box(HWND window, const ListBoxState& state);

}  // namespace user
