// The LISTBOX class, single selection: items kept in insertion order or, with LBS_SORT, in the
// order of lstrcmpi; a 32-bit value per item; selection by mouse, arrows, Page Up/Down, Home,
// End and first letters, which send LBN_SELCHANGE (and a double click LBN_DBLCLK) with
// LBS_NOTIFY; a vertical scroll bar, drawn as a child control, while the items do not fit.
// Not done: multiple selection, owner-drawn items, tab stops in items.
#include "user/list_box.h"

#include <algorithm>
#include <cstring>

#include "user/control_state.h"
#include "user/dialog_support.h"
#include "user/dir_list.h"
#include "win16/far_pointer.h"
#include "win16/kernel.h"

namespace user {
namespace {

// Keeps the items, selection and scroll position of each list window, and turns its messages into
// changes of that state, a refreshed bar and a repaint request. list_box_proc looks the state up
// by window handle, handles the window messages itself and leaves the LB_ codes to list_message.
// User input goes through select_by_user, which can notify the parent, while LB_ messages call
// select and stay silent. Scrolling goes through set_top, which clamps the first visible row
// before it updates the bar. WM_NCCREATE must come before WM_CREATE: the first records that a bar
// is wanted, the second creates it.
ControlStates<ListBoxState> states;

LONG style_of(HWND window) { return GetWindowLong(window, GWL_STYLE); }
// The cast cannot overflow, because insert refuses to grow the list past 0x7FFF items.
int16_t count_of(const ListBoxState& state) { return static_cast<int16_t>(state.items.size()); }
bool valid(const ListBoxState& state, int index) { return index >= 0 && index < count_of(state); }

// The parent gets the control's id in wParam, with the window in the low word of lParam and the
// code in the high word. Without LBS_NOTIFY, or without a parent, nothing is sent.
void notify(HWND window, UINT code)
{
    HWND parent = GetParent(window);
    if (parent != 0 && (style_of(window) & LBS_NOTIFY)) {
        SendMessage(parent, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(window)),
                    MAKELPARAM(window, code));
    }
}

void redraw(HWND window) { InvalidateRect(window, nullptr, FALSE); }

// The range is the number of rows that do not fit: 10 items in 6 visible rows give 0 to 4, the
// same limit that set_top clamps to. Callers change the items or state.top first, since both are
// read here.
void update_scroll_bar(HWND window, ListBoxState& state)
{
    if (state.scroll_bar == 0) {
        return;
    }
    int16_t spare = static_cast<int16_t>(count_of(state) - list_visible_rows(window, state));
    bool needed = spare > 0;
    SetScrollRange(state.scroll_bar, SB_CTL, 0, needed ? spare : 0, FALSE);
    SetScrollPos(state.scroll_bar, SB_CTL, state.top, TRUE);
    if (needed != ((GetWindowLong(state.scroll_bar, GWL_STYLE) & WS_VISIBLE) != 0)) {
        ShowWindow(state.scroll_bar, needed ? SW_SHOWNA : SW_HIDE);
        // Showing or hiding the bar changes the width left for the items, so the list has to be
        // painted again.
        redraw(window);
    }
}

// Accepts any row and clamps it so that the last page stays full. With 10 items and 6 visible
// rows, a request for 9 becomes 4, and a negative one becomes 0.
void set_top(HWND window, ListBoxState& state, int top)
{
    int last_top = std::max(0, count_of(state) - list_visible_rows(window, state));
    int16_t clamped = static_cast<int16_t>(std::clamp(top, 0, last_top));
    if (clamped != state.top) {
        state.top = clamped;
        redraw(window);
    }
    // Runs even when the top row stays, because callers also come here after the item count or the
    // window size has changed.
    update_scroll_bar(window, state);
}

// Scrolls by the least that brings the item into view. With 6 rows and top at 0, item 8 gives top
// 8 - 6 + 1 = 3, so rows 3 to 8 show and the item is the last of them.
void show_item(HWND window, ListBoxState& state, int index)
{
    if (!valid(state, index)) {
        return;
    }
    int rows = list_visible_rows(window, state);
    if (index < state.top) {
        set_top(window, state, index);
    } else if (index >= state.top + rows) {
        set_top(window, state, index - rows + 1);
    }
}

// Selects an item; true when the selection changed.
bool select(HWND window, ListBoxState& state, int index)
{
    // An index outside the list clears the selection instead of failing, and show_item then
    // ignores the resulting LB_ERR.
    int16_t selection = valid(state, index) ? static_cast<int16_t>(index) : int16_t{LB_ERR};
    if (selection == state.selection) {
        return false;
    }
    state.selection = selection;
    show_item(window, state, selection);
    redraw(window);
    return true;
}

// Notifies only on a real change, so dragging within one row does not send LBN_SELCHANGE again and
// again.
void select_by_user(HWND window, ListBoxState& state, int index)
{
    if (select(window, state, index)) {
        notify(window, LBN_SELCHANGE);
    }
}

// The text is copied into the item, with null taken as empty text. A negative index, or one past
// the end, appends; the return value is the position really used.
LRESULT insert(HWND window, ListBoxState& state, int index, LPCSTR text)
{
    ListItem item{text != nullptr ? text : "", 0};
    if (index < 0 || index > count_of(state)) {
        index = count_of(state);
    }
    // Positions and the selection are kept as int16_t, so 0x7FFF items is the most that can be
    // counted.
    if (state.items.size() >= 0x7FFF) {
        return LB_ERRSPACE;
    }
    state.items.insert(state.items.begin() + index, std::move(item));
    // Keeps the same item selected when it moves down: with item 2 selected, an insertion at 1
    // makes it 3. With no selection the value is below every index and stays.
    if (state.selection >= index) {
        ++state.selection;
    }
    update_scroll_bar(window, state);
    redraw(window);
    return index;
}

// Binary search for the first item that sorts after the text, so a new item lands behind those
// that compare equal. It relies on the existing items already being in lstrcmpi order.
int sorted_position(const ListBoxState& state, LPCSTR text)
{
    auto after = std::upper_bound(state.items.begin(), state.items.end(), text,
                                  [](LPCSTR value, const ListItem& item) {
                                      return lstrcmpi(value, item.text.c_str()) < 0;
                                  });
    return static_cast<int>(after - state.items.begin());
}

LRESULT add(HWND window, ListBoxState& state, LPCSTR text)
{
    bool sorted = (style_of(window) & LBS_SORT) != 0;
    // Without LBS_SORT, -1 makes insert append. A null text is replaced here because the
    // comparison needs a string.
    return insert(window, state, sorted ? sorted_position(state, text ? text : "") : -1, text);
}

// Returns the number of items left. Deleting the selected item clears the selection without
// telling the parent; deleting one above it moves the index up, so the same item stays selected.
LRESULT remove(HWND window, ListBoxState& state, int index)
{
    if (!valid(state, index)) {
        return LB_ERR;
    }
    state.items.erase(state.items.begin() + index);
    if (state.selection == index) {
        state.selection = LB_ERR;
    } else if (state.selection > index) {
        --state.selection;
    }
    // A shorter list can leave the old top too far down: with 6 rows visible and top at 4, going
    // from 10 items to 9 brings it back to 3.
    set_top(window, state, state.top);
    redraw(window);
    return count_of(state);
}

void reset(HWND window, ListBoxState& state)
{
    state.items.clear();
    state.selection = LB_ERR;
    state.top = 0;
    update_scroll_bar(window, state);
    redraw(window);
}

// Cuts the item's text to the prefix length and compares with lstrcmpi, so case is ignored.
bool starts_with(const std::string& text, LPCSTR prefix)
{
    size_t length = std::strlen(prefix);
    if (text.size() < length) {
        return false;
    }
    std::string head = text.substr(0, length);
    return lstrcmpi(head.c_str(), prefix) == 0;
}

// The first item after `after` (wrapping) whose text starts with the prefix.
LRESULT find(const ListBoxState& state, int after, LPCSTR prefix)
{
    int count = count_of(state);
    if (prefix == nullptr || count == 0) {
        return LB_ERR;
    }
    // The item at `after` is tried last. With 5 items and after = 3 the order is 4, 0, 1, 2, 3;
    // after = 4 starts at 5, which the modulo turns into 0. An invalid index starts the search at
    // the first item.
    int start = valid(state, after) ? after + 1 : 0;
    for (int step = 0; step < count; ++step) {
        int index = (start + step) % count;
        if (starts_with(state.items[static_cast<size_t>(index)].text, prefix)) {
            return index;
        }
    }
    return LB_ERR;
}

// The caller's buffer must hold the text and its terminating zero, one byte more than
// LB_GETTEXTLEN reports. The returned length leaves the zero out.
LRESULT get_text(const ListBoxState& state, int index, LPARAM lParam)
{
    char* buffer = LParamToPtr<char*>(lParam);
    if (!valid(state, index) || buffer == nullptr) {
        return LB_ERR;
    }
    const std::string& text = state.items[static_cast<size_t>(index)].text;
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return static_cast<LRESULT>(text.size());
}

// Returns the position at which the last entry was placed, which in a sorted list need not be the
// end. LB_ERR means that the listing failed or gave no entries.
LRESULT list_directory(HWND window, ListBoxState& state, UINT file_type, LPARAM lParam)
{
    LPCSTR pattern = LParamToPtr<LPCSTR>(lParam);
    auto entries = directory_entries(pattern != nullptr ? pattern : "*.*", file_type);
    if (!entries) {
        return LB_ERR;
    }
    LRESULT last = LB_ERR;
    for (const std::string& entry : *entries) {
        last = add(window, state, entry.c_str());
    }
    return last;
}

// With top at 3, rows 16 high and an area starting at 0, y = 40 gives 3 + 40 / 16 = 5. The result
// can lie outside the list, so callers validate or clamp it.
int row_at(HWND window, const ListBoxState& state, LPARAM lParam)
{
    int16_t y = MAKEPOINT(lParam).y;
    RECT area = list_item_area(window, state);
    // Handled apart because integer division rounds toward zero: a point just above the area would
    // otherwise count as the top row, and dragging upward would not scroll.
    if (y < area.top) {
        return state.top - 1;
    }
    return state.top + (y - area.top) / list_item_height(state);
}

void on_mouse(HWND window, ListBoxState& state, UINT message, LPARAM lParam)
{
    int row = row_at(window, state, lParam);
    switch (message) {
    case WM_LBUTTONDOWN:
        if (GetFocus() != window) {
            SetFocus(window);
        }
        // The capture keeps moves and the release coming while the pointer is outside the control.
        // It is held until WM_LBUTTONUP, which gives it up only if tracking is set.
        SetCapture(window);
        state.tracking = true;
        if (valid(state, row)) {
            select_by_user(window, state, row);
        }
        break;
    case WM_LBUTTONDBLCLK:
        if (valid(state, row)) {
            select_by_user(window, state, row);
            notify(window, LBN_DBLCLK);
        }
        break;
    case WM_MOUSEMOVE:
        if (state.tracking) {
            // Above the list the row is top - 1, so each move there selects and scrolls one row
            // further. The inner max keeps the clamp's upper bound from falling below 0 in an
            // empty list, where select then turns row 0 into LB_ERR.
            select_by_user(window, state,
                           std::clamp(row, 0, std::max(0, count_of(state) - 1)));
        }
        break;
    case WM_LBUTTONUP:
        if (state.tracking) {
            state.tracking = false;
            ReleaseCapture();
        }
        break;
    default:
        break;
    }
}

// Works out a target that may lie out of range and clamps it once at the end. With nothing
// selected, current is -1, so Down and Up both lead to item 0.
LRESULT on_key(HWND window, ListBoxState& state, WPARAM key, LPARAM lParam)
{
    int rows = list_visible_rows(window, state);
    int current = state.selection;
    int target;
    switch (key) {
    case VK_UP:
        target = current < 0 ? 0 : current - 1;
        break;
    case VK_DOWN:
        target = current + 1;
        break;
    case VK_PRIOR:
        // Paging moves one row less than the page, so one row of the old view stays visible: with
        // 6 rows, Page Down from item 0 goes to 5.
        target = current - (rows - 1);
        break;
    case VK_NEXT:
        target = current + (rows - 1);
        break;
    case VK_HOME:
        target = 0;
        break;
    case VK_END:
        target = count_of(state) - 1;
        break;
    default:
        return DefWindowProc(window, WM_KEYDOWN, key, lParam);
    }
    // An empty list must be skipped, as the clamp's upper bound would be -1, below its lower one.
    if (count_of(state) > 0) {
        select_by_user(window, state, std::clamp(target, 0, count_of(state) - 1));
    }
    return 0;
}

void on_char(HWND window, ListBoxState& state, char c)
{
    // Drops control characters such as Enter and Backspace. The unsigned cast keeps letters above
    // 0x7F, which would be negative in a signed char.
    if (static_cast<unsigned char>(c) < 0x20) {
        return;
    }
    char prefix[2] = {c, 0};
    // The search starts behind the selection, so typing the same letter repeatedly walks through
    // the items that begin with it and then wraps.
    LRESULT found = find(state, state.selection, prefix);
    if (found != LB_ERR) {
        select_by_user(window, state, found);
    }
}

void on_scroll(HWND window, ListBoxState& state, WPARAM code, LPARAM lParam)
{
    int rows = list_visible_rows(window, state);
    switch (code) {
    case SB_LINEUP:
        set_top(window, state, state.top - 1);
        break;
    case SB_LINEDOWN:
        set_top(window, state, state.top + 1);
        break;
    case SB_PAGEUP:
        set_top(window, state, state.top - rows);
        break;
    case SB_PAGEDOWN:
        set_top(window, state, state.top + rows);
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        // The thumb's position comes in the low word of lParam and is a row number, since the
        // bar's range is counted in rows.
        set_top(window, state, static_cast<int16_t>(LOWORD(lParam)));
        break;
    case SB_TOP:
        set_top(window, state, 0);
        break;
    case SB_BOTTOM:
        // The item count is past the last valid top, and set_top clamps it to the final page.
        set_top(window, state, count_of(state));
        break;
    default:
        break;
    }
}

// Without LBS_NOINTEGRALHEIGHT the list keeps only whole rows: it shrinks from the height it
// was made with to the rows of its font.
void fit_whole_rows(HWND window, ListBoxState& state)
{
    if (style_of(window) & LBS_NOINTEGRALHEIGHT) {
        return;
    }
    RECT frame;
    GetWindowRect(window, &frame);
    RECT client;
    GetClientRect(window, &client);
    // The client area starts at 0, so client.bottom is its height and the difference is what the
    // border takes.
    int16_t border = static_cast<int16_t>(frame.bottom - frame.top - client.bottom);
    // The height is stored only once, so a later font is fitted to the original height and not to
    // one that an earlier font had already shrunk.
    if (state.made_height == 0) {
        state.made_height = static_cast<int16_t>(frame.bottom - frame.top);
    }
    int16_t height = list_item_height(state);
    // A window made 100 high with a border of 2 and rows of 16 gets 98 / 16 = 6 rows and becomes 6
    // * 16 + 2 = 98 high. If not even one row fits, the height is left alone.
    int16_t rows = static_cast<int16_t>((state.made_height - border) / height);
    if (rows < 1) {
        return;
    }
    int16_t fitted = static_cast<int16_t>(rows * height + border);
    if (fitted != frame.bottom - frame.top) {
        SetWindowPos(window, 0, 0, 0, static_cast<int16_t>(frame.right - frame.left), fitted,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// The bar is this control's child; the window manager is not asked to give it a frame bar.
void on_nc_create(HWND window, ListBoxState& state)
{
    LONG style = style_of(window);
    if (style & WS_VSCROLL) {
        // Done before DefWindowProc sees WM_NCCREATE. Clearing the bit also erases the request for
        // a bar, so a non-zero scroll_bar carries it to on_create, which puts the real handle in
        // its place.
        SetWindowLong(window, GWL_STYLE, style & ~WS_VSCROLL);
        state.scroll_bar = 1;  // made in WM_CREATE
    }
}

void on_create(HWND window, ListBoxState& state, const CREATESTRUCT& create)
{
    state.row_height = list_item_height(state);
    fit_whole_rows(window, state);
    if (state.scroll_bar == 0) {
        return;
    }
    RECT client;
    GetClientRect(window, &client);
    int16_t width = GetSystemMetrics(SM_CXVSCROLL);
    // Created without WS_VISIBLE, so the bar stays hidden until update_scroll_bar finds more items
    // than rows.
    state.scroll_bar = CreateWindow("SCROLLBAR", "", WS_CHILD | SBS_VERT,
                                    static_cast<int16_t>(client.right - width), 0, width,
                                    client.bottom, window, 0, create.hInstance, nullptr);
}

void on_size(HWND window, ListBoxState& state)
{
    if (state.scroll_bar != 0) {
        RECT client;
        GetClientRect(window, &client);
        int16_t width = GetSystemMetrics(SM_CXVSCROLL);
        MoveWindow(state.scroll_bar, static_cast<int16_t>(client.right - width), 0, width,
                   client.bottom, TRUE);
    }
    // A taller window fits more rows and can push the valid top back: 10 items with top at 6 must
    // go to 2 when 8 rows fit.
    set_top(window, state, state.top);
}

LRESULT list_message(HWND window, ListBoxState& state, UINT message, WPARAM wParam,
                     LPARAM lParam)
{
    // The signed cast turns a wParam of 0xFFFF into -1, which means append to LB_INSERTSTRING, no
    // selection to LB_SETCURSEL and a search from the start to LB_FINDSTRING.
    int index = static_cast<int16_t>(wParam);
    switch (message) {
    case LB_ADDSTRING:
        return add(window, state, LParamToPtr<LPCSTR>(lParam));
    case LB_INSERTSTRING:
        return insert(window, state, index, LParamToPtr<LPCSTR>(lParam));
    case LB_DELETESTRING:
        return remove(window, state, index);
    case LB_RESETCONTENT:
        reset(window, state);
        return 0;
    case LB_SETCURSEL:
        select(window, state, index);
        return valid(state, index) ? index : LB_ERR;
    case LB_GETCURSEL:
        return state.selection;
    case LB_GETSEL:
        return valid(state, index) ? (index == state.selection ? 1 : 0) : LB_ERR;
    case LB_SETSEL:
        // Here wParam is the on/off flag and the index is in lParam. Switching off clears the
        // selection, whichever item is named.
        select(window, state, wParam != 0 ? static_cast<int16_t>(LOWORD(lParam)) : LB_ERR);
        return 0;
    case LB_GETTEXT:
        return get_text(state, index, lParam);
    case LB_GETTEXTLEN:
        return valid(state, index)
            ? static_cast<LRESULT>(state.items[static_cast<size_t>(index)].text.size())
            : LB_ERR;
    case LB_GETCOUNT:
        return count_of(state);
    case LB_FINDSTRING:
        return find(state, index, LParamToPtr<LPCSTR>(lParam));
    case LB_SELECTSTRING: {
        LRESULT found = find(state, index, LParamToPtr<LPCSTR>(lParam));
        if (found != LB_ERR) {
            select(window, state, found);
        }
        return found;
    }
    case LB_GETTOPINDEX:
        return state.top;
    case LB_SETTOPINDEX:
        set_top(window, state, index);
        return 0;
    case LB_GETITEMDATA:
        return valid(state, index)
            ? static_cast<LRESULT>(state.items[static_cast<size_t>(index)].data)
            : LB_ERR;
    case LB_SETITEMDATA:
        if (!valid(state, index)) {
            return LB_ERR;
        }
        state.items[static_cast<size_t>(index)].data = static_cast<DWORD>(lParam);
        return 0;
    case LB_DIR:
        return list_directory(window, state, wParam, lParam);
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}

}  // namespace

LRESULT CALLBACK list_box_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    ListBoxState& state = states.of(window);
    switch (message) {
    case WM_NCCREATE:
        on_nc_create(window, state);
        return DefWindowProc(window, message, wParam, lParam);
    case WM_CREATE:
        on_create(window, state, *LParamToPtr<const CREATESTRUCT*>(lParam));
        return 0;
    case WM_SIZE:
        on_size(window, state);
        return 0;
    case WM_PAINT:
        paint_list_box(window, state);
        return 0;
    case WM_GETDLGCODE:
        // Asks the dialog manager to leave arrows and characters to the list, where they move the
        // selection, instead of using them to move between controls.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
        on_mouse(window, state, message, lParam);
        return 0;
    case WM_KEYDOWN:
        return on_key(window, state, wParam, lParam);
    case WM_CHAR:
        on_char(window, state, static_cast<char>(wParam));
        return 0;
    case WM_VSCROLL:
        on_scroll(window, state, wParam, lParam);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        state.focused = message == WM_SETFOCUS;
        redraw(window);
        notify(window, state.focused ? LBN_SETFOCUS : LBN_KILLFOCUS);
        if (state.focused) {
            note_control_focus(window);
        }
        return 0;
    case WM_ENABLE:
        redraw(window);
        return 0;
    case WM_SETFONT:
        state.font = static_cast<HFONT>(wParam);
        // Cleared first so that the old font's height cannot be taken for the new one's. The refit
        // and the clamping of top below both depend on the new row height.
        state.row_height = 0;
        state.row_height = list_item_height(state);
        fit_whole_rows(window, state);
        set_top(window, state, state.top);
        if (lParam != 0) {
            redraw(window);
        }
        return 0;
    case WM_GETFONT:
        return state.font;
    case WM_NCDESTROY:
        // The state goes with the window's final message; the default processing after it uses
        // only the message's own arguments.
        states.forget(window);
        return DefWindowProc(window, message, wParam, lParam);
    default:
        return list_message(window, state, message, wParam, lParam);
    }
}

}  // namespace user
