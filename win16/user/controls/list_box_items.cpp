// The items of a list box and its selection: insertion in the order of lstrcmpi for LBS_SORT,
// removal, search by prefix, the top row and the scroll bar that follows it.
#include <algorithm>
#include <cstring>

#include "controls/list_box.h"
#include "win16/far_pointer.h"
#include "win16/kernel.h"

namespace user {
namespace {

// Keeps the items, the selection and the top row of a ListBoxState in step while items come and
// go. list_add picks a place and hands over to list_insert; list_insert and list_remove shift the
// selection so that it stays on the same item; list_select scrolls through list_show_item and
// list_set_top. A change of the count or the top row ends in list_update_scroll_bar. Redrawing
// only invalidates the window, so painting reads the state afterwards.
LONG style_of(HWND window)
{
    return GetWindowLong(window, GWL_STYLE);
}

void redraw(HWND window)
{
    InvalidateRect(window, nullptr, FALSE);
}

void list_show_item(HWND window, ListBoxState& state, int index)
{
    if (!list_valid(state, index)) {
        return;
    }
    // Scrolls no further than needed: with 4 rows and top 2, item 7 gives top 7 - 4 + 1 = 4, so it
    // becomes the last of rows 4 to 7.
    int rows = list_visible_rows(window, state);
    if (index < state.top) {
        list_set_top(window, state, index);
    } else if (index >= state.top + rows) {
        list_set_top(window, state, index - rows + 1);
    }
}

bool starts_with(const std::string& text, LPCSTR prefix)
{
    size_t length = std::strlen(prefix);
    if (text.size() < length) {
        return false;
    }
    std::string head = text.substr(0, length);
    return lstrcmpi(head.c_str(), prefix) == 0;
}

}  // namespace

int16_t list_count(const ListBoxState& state)
{
    return static_cast<int16_t>(state.items.size());
}

bool list_valid(const ListBoxState& state, int index)
{
    return index >= 0 && index < list_count(state);
}

void list_notify(HWND window, UINT code)
{
    HWND parent = GetParent(window);
    if (parent != 0 && (style_of(window) & LBS_NOTIFY)) {
        // The low word of lParam carries the list's handle and the high word the code, as 16-bit
        // WM_COMMAND has it.
        SendMessage(parent, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(window)),
                    MAKELPARAM(window, code));
    }
}

void list_update_scroll_bar(HWND window, ListBoxState& state)
{
    if (state.scroll_bar == 0) {
        return;
    }
    int16_t spare = static_cast<int16_t>(list_count(state) - list_visible_rows(window, state));
    bool needed = spare > 0;
    // The range goes first because the bar clamps a position to the range it has at that moment.
    SetScrollRange(state.scroll_bar, SB_CTL, 0, needed ? spare : 0, FALSE);
    SetScrollPos(state.scroll_bar, SB_CTL, state.top, TRUE);
    // Tests the bar's own style bit, not whether it is on screen, so a hidden parent does not
    // matter. The item area changes width with the bar, hence the redraw of the list.
    if (needed != ((GetWindowLong(state.scroll_bar, GWL_STYLE) & WS_VISIBLE) != 0)) {
        ShowWindow(state.scroll_bar, needed ? SW_SHOWNA : SW_HIDE);
        redraw(window);
    }
}

void list_set_top(HWND window, ListBoxState& state, int top)
{
    // With 10 items and 4 rows the last top is 6, which leaves no blank rows below the end. A list
    // shorter than its window stays at 0.
    int last_top = std::max(0, list_count(state) - list_visible_rows(window, state));
    int16_t clamped = static_cast<int16_t>(std::clamp(top, 0, last_top));
    if (clamped != state.top) {
        state.top = clamped;
        redraw(window);
    }
    // Runs even when the top row stays, since callers also come here after the count has changed.
    list_update_scroll_bar(window, state);
}

bool list_select(HWND window, ListBoxState& state, int index)
{
    // LB_ERR stands for no selection, and list_show_item ignores it, so clearing never scrolls.
    int16_t selection = list_valid(state, index) ? static_cast<int16_t>(index) : int16_t{LB_ERR};
    if (selection == state.selection) {
        return false;
    }
    state.selection = selection;
    list_show_item(window, state, selection);
    redraw(window);
    return true;
}

void list_select_by_user(HWND window, ListBoxState& state, int index)
{
    if (list_select(window, state, index)) {
        list_notify(window, LBN_SELCHANGE);
    }
}

LRESULT list_insert(HWND window, ListBoxState& state, int index, LPCSTR text)
{
    ListItem item{text != nullptr ? text : "", 0};
    if (index < 0 || index > list_count(state)) {
        index = list_count(state);
    }
    // Indices and the count are held in int16_t, so the list stops at 32767 items.
    if (state.items.size() >= 0x7FFF) {
        return LB_ERRSPACE;
    }
    state.items.insert(static_cast<size_t>(index), std::move(item));
    // An item inserted at or before the selected one pushes it down: selection 3 becomes 4 after
    // an insertion at 3. LB_ERR is negative and so stays as it is.
    if (state.selection >= index) {
        ++state.selection;
    }
    list_update_scroll_bar(window, state);
    redraw(window);
    return index;
}

LRESULT list_add(HWND window, ListBoxState& state, LPCSTR text)
{
    bool sorted = (style_of(window) & LBS_SORT) != 0;
    // Items equal to the text stay before the new one. The place is only right while the stored
    // items are in lstrcmpi order; list_insert does not check it.
    int index = sorted ? static_cast<int>(state.items.sorted_position(text ? text : "")) : -1;
    return list_insert(window, state, index, text);
}

LRESULT list_remove(HWND window, ListBoxState& state, int index)
{
    if (!list_valid(state, index)) {
        return LB_ERR;
    }
    state.items.erase(static_cast<size_t>(index));
    if (state.selection == index) {
        state.selection = LB_ERR;
    } else if (state.selection > index) {
        --state.selection;
    }
    // Clamps the old top again: with 4 rows and top 6, going from 10 items to 9 moves it to 5.
    list_set_top(window, state, state.top);
    redraw(window);
    return list_count(state);
}

void list_reset(HWND window, ListBoxState& state)
{
    state.items.clear();
    state.selection = LB_ERR;
    state.top = 0;
    list_update_scroll_bar(window, state);
    redraw(window);
}

LRESULT list_find(const ListBoxState& state, int after, LPCSTR prefix)
{
    int count = list_count(state);
    if (prefix == nullptr || count == 0) {
        return LB_ERR;
    }
    // The search starts behind `after` and reaches `after` itself last: of 5 items with `after` 3,
    // the order is 4, 0, 1, 2, 3.
    int start = list_valid(state, after) ? after + 1 : 0;
    for (int step = 0; step < count; ++step) {
        int index = (start + step) % count;
        if (starts_with(state.items[static_cast<size_t>(index)].text, prefix)) {
            return index;
        }
    }
    return LB_ERR;
}

LRESULT list_get_text(const ListBoxState& state, int index, LPARAM lParam)
{
    char* buffer = LParamToPtr<char*>(lParam);
    if (!list_valid(state, index) || buffer == nullptr) {
        return LB_ERR;
    }
    const std::string& text = state.items[static_cast<size_t>(index)].text;
    // The terminating zero is copied too but not counted in the result. No size is passed, so the
    // caller must provide room for both.
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return static_cast<LRESULT>(text.size());
}

}  // namespace user
