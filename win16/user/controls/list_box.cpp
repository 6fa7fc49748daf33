// The LISTBOX class, single selection: items kept in insertion order or, with LBS_SORT, in the
// order of lstrcmpi; a 32-bit value per item; selection by mouse, arrows, Page Up/Down, Home,
// End and first letters, which send LBN_SELCHANGE (and a double click LBN_DBLCLK) with
// LBS_NOTIFY; a vertical scroll bar, drawn as a child control, while the items do not fit.
// Not done: multiple selection, owner-drawn items, tab stops in items.
#include "controls/list_box.h"

#include <algorithm>

#include "controls/control_state.h"
#include "dialogs/dialog_support.h"
#include "dialogs/dir_list.h"
#include "win16/far_pointer.h"

namespace user {
namespace {

// List handlers keep references into this map while they call the parent and the scroll bar;
// entries added for other list boxes do not move them.
ControlStates<ListBoxState> s_states;

LONG style_of(HWND window)
{
    return GetWindowLong(window, GWL_STYLE);
}

void redraw(HWND window)
{
    InvalidateRect(window, nullptr, FALSE);
}

// A null pattern lists "*.*". The result is what list_add answered for the last entry, and LB_ERR
// when the listing failed or was empty.
LRESULT list_directory(HWND window, ListBoxState& state, UINT file_type, LPARAM lParam)
{
    LPCSTR pattern = LParamToPtr<LPCSTR>(lParam);
    auto entries = directory_entries(pattern != nullptr ? pattern : "*.*", file_type);
    if (!entries) {
        return LB_ERR;
    }
    LRESULT last = LB_ERR;
    for (const std::string& entry : *entries) {
        last = list_add(window, state, entry.c_str());
    }
    return last;
}

// With top 4 and rows of 16 pixels, a point 40 pixels into the area is row 4 + 2 = 6. The result
// may lie past the last item or be -1, so callers have to check or clamp it.
int row_at(HWND window, const ListBoxState& state, LPARAM lParam)
{
    int16_t y = MAKEPOINT(lParam).y;
    RECT area = list_item_area(window, state);
    // Handled apart because division rounds toward zero: a point 3 pixels above the area would
    // otherwise count as the top row.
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
            SetCapture(window);
            // Tracking starts even when the press hits no item, so a drag from the empty space
            // below the items can still select one.
            state.tracking = true;
            if (list_valid(state, row)) {
                list_select_by_user(window, state, row);
            }
            break;
        // The selection is made before LBN_DBLCLK goes out, so a parent that asks for it in the
        // handler gets the item clicked. No capture is taken here.
        case WM_LBUTTONDBLCLK:
            if (list_valid(state, row)) {
                list_select_by_user(window, state, row);
                list_notify(window, LBN_DBLCLK);
            }
            break;
        case WM_MOUSEMOVE:
            if (state.tracking) {
                // A drag outside the rows is pulled to the nearest valid item; one above the area
                // aims at the row before the top one. The inner max keeps the upper bound at 0 for
                // an empty list, since std::clamp is undefined when the upper bound is below the
                // lower.
                list_select_by_user(window, state,
                                    std::clamp(row, 0, std::max(0, list_count(state) - 1)));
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

// Works out a target row that may be out of range and clamps it once at the end. The page keys
// move one row less than a page: with 5 visible rows and item 10 selected, Page Down aims at 14
// and Page Up at 6.
LRESULT on_key(HWND window, ListBoxState& state, WPARAM key, LPARAM lParam)
{
    int rows = list_visible_rows(window, state);
    int current = state.selection;
    int target;
    switch (key) {
        case VK_UP:
            // With no selection Up takes the first item. Down needs no such case, as -1 + 1 is
            // already 0.
            target = current < 0 ? 0 : current - 1;
            break;
        case VK_DOWN:
            target = current + 1;
            break;
        case VK_PRIOR:
            target = current - (rows - 1);
            break;
        case VK_NEXT:
            target = current + (rows - 1);
            break;
        case VK_HOME:
            target = 0;
            break;
        case VK_END:
            target = list_count(state) - 1;
            break;
        default:
            return DefWindowProc(window, WM_KEYDOWN, key, lParam);
    }
    // An empty list has to be skipped, because the upper bound would be -1, below the lower one.
    if (list_count(state) > 0) {
        list_select_by_user(window, state, std::clamp(target, 0, list_count(state) - 1));
    }
    return 0;
}

void on_char(HWND window, ListBoxState& state, char c)
{
    if (static_cast<unsigned char>(c) < 0x20) {
        return;
    }
    char prefix[2] = {c, 0};
    // The search gets the current selection as its starting point, just as LB_FINDSTRING passes
    // its index, and a one-letter string as the prefix.
    LRESULT found = list_find(state, state.selection, prefix);
    if (found != LB_ERR) {
        list_select_by_user(window, state, found);
    }
}

// Scrolling changes the top row and leaves the selection alone. Targets are passed on unclamped: a
// line up from row 0 asks for -1 and SB_BOTTOM asks for the item count, so list_set_top receives
// values outside the list.
void on_scroll(HWND window, ListBoxState& state, WPARAM code, LPARAM lParam)
{
    int rows = list_visible_rows(window, state);
    switch (code) {
        case SB_LINEUP:
            list_set_top(window, state, state.top - 1);
            break;
        case SB_LINEDOWN:
            list_set_top(window, state, state.top + 1);
            break;
        case SB_PAGEUP:
            list_set_top(window, state, state.top - rows);
            break;
        case SB_PAGEDOWN:
            list_set_top(window, state, state.top + rows);
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            // For the two thumb codes the position is in the low word of lParam.
            list_set_top(window, state, static_cast<int16_t>(LOWORD(lParam)));
            break;
        case SB_TOP:
            list_set_top(window, state, 0);
            break;
        case SB_BOTTOM:
            list_set_top(window, state, list_count(state));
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
    // The client rectangle starts at 0, so its bottom is its height, and the difference is what
    // the frame takes at top and bottom together.
    int16_t border = static_cast<int16_t>(frame.bottom - frame.top - client.bottom);
    // Recorded once and used for later fonts, so the list can grow again. Made 100 high with a
    // border of 2, rows of 30 give 3 rows and a height of 92; a later font with rows of 14 gives
    // 98 / 14 = 7 rows and 100 again. Starting from 92 it would get just 6.
    if (state.made_height == 0) {
        state.made_height = static_cast<int16_t>(frame.bottom - frame.top);
    }
    int16_t height = list_item_height(state);
    int16_t rows = static_cast<int16_t>((state.made_height - border) / height);
    // A list too low for one row keeps its size instead of shrinking to its border.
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
        // Has to happen before list_box_proc passes WM_NCCREATE to DefWindowProc, so that the
        // style is already gone there.
        SetWindowLong(window, GWL_STYLE, style & ~WS_VSCROLL);
        // The 1 is a mark that a bar is wanted, not a window handle; on_create replaces it with
        // the real one.
        state.scroll_bar = 1;  // made in WM_CREATE
    }
}

void on_create(HWND window, ListBoxState& state, const CREATESTRUCT& create)
{
    // Measures the row height and keeps it before fit_whole_rows divides by it.
    state.row_height = list_item_height(state);
    // Comes before the client area is read below, so the bar is made for the final height of the
    // list.
    fit_whole_rows(window, state);
    if (state.scroll_bar == 0) {
        return;
    }
    RECT client;
    GetClientRect(window, &client);
    int16_t width = GetSystemMetrics(SM_CXVSCROLL);
    // Made without WS_VISIBLE, so the bar is not shown at creation.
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
    // The top row is set again to its own value because the number of rows that fit may have
    // changed.
    list_set_top(window, state, state.top);
}

LRESULT list_message(HWND window, ListBoxState& state, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Read as a signed 16-bit number, so that 0xFFFF from a program becomes -1, the value that
    // stands for no item. Messages that use wParam for something else read it directly.
    int index = static_cast<int16_t>(wParam);
    switch (message) {
        case LB_ADDSTRING:
            return list_add(window, state, LParamToPtr<LPCSTR>(lParam));
        case LB_INSERTSTRING:
            return list_insert(window, state, index, LParamToPtr<LPCSTR>(lParam));
        case LB_DELETESTRING:
            return list_remove(window, state, index);
        case LB_RESETCONTENT:
            list_reset(window, state);
            return 0;
        case LB_SETCURSEL:
            list_select(window, state, index);
            // Clearing the selection with -1 also answers LB_ERR, so that answer alone does not
            // tell a caller that something failed.
            return list_valid(state, index) ? index : LB_ERR;
        case LB_GETCURSEL:
            return state.selection;
        case LB_GETSEL:
            return list_valid(state, index) ? (index == state.selection ? 1 : 0) : LB_ERR;
        case LB_SETSEL:
            // Here wParam is the on or off flag and the item is in the low word of lParam. Off
            // passes LB_ERR, whichever item was named.
            list_select(window, state, wParam != 0 ? static_cast<int16_t>(LOWORD(lParam)) : LB_ERR);
            return 0;
        case LB_GETTEXT:
            return list_get_text(state, index, lParam);
        case LB_GETTEXTLEN:
            return list_valid(state, index)
                       ? static_cast<LRESULT>(state.items[static_cast<size_t>(index)].text.size())
                       : LB_ERR;
        case LB_GETCOUNT:
            return list_count(state);
        case LB_FINDSTRING:
            return list_find(state, index, LParamToPtr<LPCSTR>(lParam));
        case LB_SELECTSTRING: {
            LRESULT found = list_find(state, index, LParamToPtr<LPCSTR>(lParam));
            if (found != LB_ERR) {
                // Uses list_select and not list_select_by_user, since the program makes this
                // choice, not the user.
                list_select(window, state, found);
            }
            return found;
        }
        case LB_GETTOPINDEX:
            return state.top;
        case LB_SETTOPINDEX:
            list_set_top(window, state, index);
            return 0;
        case LB_GETITEMDATA:
            // An item whose value is 0xFFFFFFFF gives the same answer as LB_ERR.
            return list_valid(state, index)
                       ? static_cast<LRESULT>(state.items[static_cast<size_t>(index)].data)
                       : LB_ERR;
        case LB_SETITEMDATA:
            if (!list_valid(state, index)) {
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

// The state exists from the window's first message, which lets WM_NCCREATE leave its scroll bar
// mark there for WM_CREATE. Messages not handled here go to list_message, and what that does not
// know goes to DefWindowProc.
LRESULT CALLBACK list_box_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    ListBoxState& state = s_states.of(window);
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
            // Set before the redraw and the notification, as both depend on it.
            state.focused = message == WM_SETFOCUS;
            redraw(window);
            list_notify(window, state.focused ? LBN_SETFOCUS : LBN_KILLFOCUS);
            if (state.focused) {
                note_control_focus(window);
            }
            return 0;
        case WM_ENABLE:
            redraw(window);
            return 0;
        case WM_SETFONT:
            state.font = static_cast<HFONT>(wParam);
            // list_item_height answers the kept height while there is one; cleared, it measures the
            // new font, and the rows keep that height until the next font.
            state.row_height = 0;
            state.row_height = list_item_height(state);
            // Both steps need the new row height: first the window is fitted to whole rows, then
            // the top row is set again for the rows that now fit.
            fit_whole_rows(window, state);
            list_set_top(window, state, state.top);
            if (lParam != 0) {
                redraw(window);
            }
            return 0;
        case WM_GETFONT:
            return state.font;
        case WM_NCDESTROY:
            // The state reference must not be used after this; the default handler gets the
            // message parameters alone.
            s_states.forget(window);
            return DefWindowProc(window, message, wParam, lParam);
        default:
            return list_message(window, state, message, wParam, lParam);
    }
}

}  // namespace user
