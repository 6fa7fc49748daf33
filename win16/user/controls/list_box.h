// The LISTBOX class's procedure and state. Not part of the API.
#pragma once

#include "controls/list_item_store.h"
#include "win16/user.h"

namespace user {

LRESULT CALLBACK list_box_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

struct ListBoxState {
    ListItemStore items;
    int16_t selection = LB_ERR;
    int16_t top = 0;
    HFONT font = 0;
    int16_t made_height = 0;  // the window's height as it was made
    int16_t row_height = 0;   // of the font, measured when the font is set
    HWND scroll_bar = 0;      // the vertical bar, a child control, when WS_VSCROLL was asked for
    bool focused = false;
    bool tracking = false;
};

// The items and the selection, in list_box_items.cpp. Indices out of range are refused.
int16_t list_count(const ListBoxState& state);
bool list_valid(const ListBoxState& state, int index);
// WM_COMMAND with the notification to the parent, when the list has LBS_NOTIFY.
void list_notify(HWND window, UINT code);
void list_update_scroll_bar(HWND window, ListBoxState& state);
void list_set_top(HWND window, ListBoxState& state, int top);
// Selects an item (any other index clears the selection) and scrolls it into view; true when
// the selection changed.
bool list_select(HWND window, ListBoxState& state, int index);
// The same for a choice of the user, who is told with LBN_SELCHANGE.
void list_select_by_user(HWND window, ListBoxState& state, int index);
// Inserts at an index (-1: at the end), or where LBS_SORT puts it; the index, or LB_ERRSPACE.
LRESULT list_insert(HWND window, ListBoxState& state, int index, LPCSTR text);
LRESULT list_add(HWND window, ListBoxState& state, LPCSTR text);
// The count left, or LB_ERR.
LRESULT list_remove(HWND window, ListBoxState& state, int index);
void list_reset(HWND window, ListBoxState& state);
// The first item after `after`, wrapping, whose text starts with the prefix (case ignored).
LRESULT list_find(const ListBoxState& state, int after, LPCSTR prefix);
// Copies an item's text into the buffer lParam points at; its length, or LB_ERR.
LRESULT list_get_text(const ListBoxState& state, int index, LPARAM lParam);

// Drawing and geometry, in list_box_paint.cpp.
int16_t list_item_height(const ListBoxState& state);
// The rows that fit the control.
int16_t list_visible_rows(HWND window, const ListBoxState& state);
// The client area that the items use, left of the scroll bar when it is shown.
RECT list_item_area(HWND window, const ListBoxState& state);
void paint_list_box(HWND window, const ListBoxState& state);

}  // namespace user
