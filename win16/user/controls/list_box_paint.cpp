// The list box's look: items one line each on the parent's list colour, the selection in the
// highlight colours, a dotted rectangle around it while the list has the focus.
#include "controls/control_paint.h"
#include "controls/list_box.h"
#include "system/scaled_look.h"

namespace user {

// Rows share one height and one area, so counting and painting agree. list_item_height supplies
// the row height, list_item_area narrows the client area while the scroll bar is visible, and
// paint_list_box walks down from state.top until a row would start below the area. The state is
// only read here; selection, top item and measured height must be set beforehand.
int16_t list_item_height(const ListBoxState& state)
{
    if (state.row_height > 0) {
        return state.row_height;
    }
    int16_t height = font_line_height(state.font);
    // A height of at least 1 keeps list_visible_rows from dividing by zero.
    return height > 0 ? height : 1;
}

RECT list_item_area(HWND window, const ListBoxState& state)
{
    RECT area;
    GetClientRect(window, &area);
    if (state.scroll_bar != 0 && (GetWindowLong(state.scroll_bar, GWL_STYLE) & WS_VISIBLE)) {
        area.right = static_cast<int16_t>(area.right - GetSystemMetrics(SM_CXVSCROLL));
    }
    return area;
}

int16_t list_visible_rows(HWND window, const ListBoxState& state)
{
    RECT client;
    GetClientRect(window, &client);
    // Only whole rows count: a client 100 high with rows of 16 gives 6.
    int16_t rows = static_cast<int16_t>((client.bottom - client.top) / list_item_height(state));
    return rows > 0 ? rows : 1;
}

void paint_list_box(HWND window, const ListBoxState& state)
{
    ControlPaint paint(window, state.font);
    HDC dc = paint.dc();
    RECT area = list_item_area(window, state);
    FillRect(dc, &area, control_brush(window, dc, CTLCOLOR_LISTBOX));
    // Read after control_brush, which is handed the DC and may have changed its text colour; the
    // loop then overwrites that colour row by row.
    COLORREF text_color = IsWindowEnabled(window) ? GetTextColor(dc) : GetSysColor(COLOR_GRAYTEXT);
    int16_t height = list_item_height(state);
    SetBkMode(dc, TRANSPARENT);
    for (size_t i = static_cast<size_t>(state.top); i < state.items.size(); ++i) {
        int16_t y = static_cast<int16_t>(area.top + (static_cast<int>(i) - state.top) * height);
        // A row that starts inside the area is still drawn, cut off at the bottom edge.
        if (y >= area.bottom) {
            break;
        }
        RECT row{area.left, y, area.right, static_cast<int16_t>(y + height)};
        bool selected = static_cast<int16_t>(i) == state.selection;
        if (selected) {
            fill_sys_color(dc, row, COLOR_HIGHLIGHT);
        }
        SetTextColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : text_color);
        RECT text = row;
        text.left = static_cast<int16_t>(text.left + scaled(2));
        const std::string& label = state.items[i].text;
        DrawText(dc, label.c_str(), static_cast<int16_t>(label.size()), &text,
                 DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER);
        if (selected && state.focused) {
            DrawFocusRect(dc, &row);
        }
    }
}

}  // namespace user
