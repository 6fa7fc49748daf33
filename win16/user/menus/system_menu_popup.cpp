// The popup in which a system menu is chosen from: opened below the window's system-menu box,
// run in a loop of its own (the message-filter hook sees its messages with MSGF_MENU) until an
// enabled item is chosen with the mouse, Enter or its mnemonic, or Escape, Alt or a click
// elsewhere dismisses it. The chosen item reaches the window as WM_SYSCOMMAND. A menu opened by
// a click on the system-menu box takes a second click there within the double-click time as
// the double click that chooses Close.
#include <algorithm>

#include "controls/control_paint.h"
#include "menus/system_menu.h"
#include "menus/system_menu_items.h"
#include "system/scaled_look.h"
#include "win16/far_pointer.h"
#include "win16/kernel.h"

namespace user {
namespace {

// Runs a modal menu over a caller's item list and brings back the id of the chosen item.
// track_system_menu gathers the items and the position; run_popup_menu measures, shows and pumps
// messages through handle until that reports the end. The Popup record lives on run_popup_menu's
// stack: the loop's helpers get it as an argument, but the window procedure reaches it only
// through active_popup. Sizing, painting and hit testing each walk the items downwards from the
// frame line with item_height, so the three must change together.
constexpr const char* POPUP_CLASS = "#32768";

// `items` is borrowed, so the caller's vector must outlive the loop. `selected` indexes it, with
// -1 for no highlight; it can rest on a greyed item but not on a separator.
struct Popup {
    const std::vector<MenuItem>* items = nullptr;
    int selected = -1;
    int16_t line = 16;
    int16_t width = 0;
    HWND owner = 0;
    bool clicked = false;  // opened by a click on the owner's system-menu box
    DWORD clicked_at = 0;
};

// Set only while run_popup_menu runs. It points at a local there, and an enclosing menu's value is
// put back at the end.
Popup* active_popup = nullptr;

int16_t item_height(const MenuItem& item, int16_t line)
{
    return item.separator ? static_cast<int16_t>(line / 2) : line;
}

// Greyed items count: the highlight may stop on them, and `enabled` refuses them when they are
// chosen.
bool selectable(const MenuItem& item)
{
    return !item.separator;
}

bool enabled(const MenuItem& item)
{
    return !item.separator && !(item.flags & (MF_GRAYED | MF_DISABLED));
}

void paint_item(HDC dc, const MenuItem& item, RECT row, bool selected, int16_t width)
{
    if (item.separator) {
        const int16_t middle = static_cast<int16_t>(row.top + (row.bottom - row.top) / 2);
        RECT line{scaled(2), middle, static_cast<int16_t>(width - scaled(2)),
                  static_cast<int16_t>(middle + line_width())};
        fill_sys_color(dc, line, COLOR_MENUTEXT);
        return;
    }
    fill_sys_color(dc, row, selected ? COLOR_HIGHLIGHT : COLOR_MENU);
    SetBkMode(dc, TRANSPARENT);
    // Grey wins over the highlight colour. An item with MF_DISABLED alone keeps the normal colours
    // though it cannot be chosen.
    int16_t color = (item.flags & MF_GRAYED) ? COLOR_GRAYTEXT
                    : selected               ? COLOR_HIGHLIGHTTEXT
                                             : COLOR_MENUTEXT;
    SetTextColor(dc, GetSysColor(color));
    size_t tab = item.text.find('\t');
    std::string label = item.text.substr(0, tab);
    RECT text{static_cast<int16_t>(row.left + scaled(12)), row.top,
              static_cast<int16_t>(row.right - scaled(8)), row.bottom};
    DrawText(dc, label.c_str(), static_cast<int16_t>(label.size()), &text,
             DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    if (tab != std::string::npos) {
        std::string key = item.text.substr(tab + 1);
        DrawText(dc, key.c_str(), static_cast<int16_t>(key.size()), &text,
                 DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
}

void paint_popup(HWND window, const Popup& popup)
{
    ControlPaint paint(window, 0);
    RECT client = paint.client();
    fill_sys_color(paint.dc(), client, COLOR_MENU);
    frame_sys_color(paint.dc(), client, COLOR_WINDOWFRAME);
    const int16_t lw = line_width();
    int16_t y = lw;
    for (size_t i = 0; i < popup.items->size(); ++i) {
        const MenuItem& item = (*popup.items)[i];
        int16_t height = item_height(item, popup.line);
        RECT row{lw, y, static_cast<int16_t>(client.right - lw), static_cast<int16_t>(y + height)};
        paint_item(paint.dc(), item, row, static_cast<int>(i) == popup.selected, popup.width);
        y = static_cast<int16_t>(y + height);
    }
}

LRESULT CALLBACK popup_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT && active_popup != nullptr) {
        paint_popup(window, *active_popup);
        return 0;
    }
    if (message == WM_MOUSEACTIVATE) {
        return 3;  // MA_NOACTIVATE: the menu never takes the activation
    }
    return DefWindowProc(window, message, wParam, lParam);
}

// Fills popup.line and popup.width as well as returning the size, so it has to run before painting
// or item_at. With a line of 18 and a frame line of 1, two items and a separator give a height of
// 2 + 18 + 18 + 9 = 47.
SIZE popup_size(Popup& popup)
{
    HDC dc = GetDC(0);
    TEXTMETRIC metrics{};
    GetTextMetrics(dc, &metrics);
    popup.line = static_cast<int16_t>(metrics.tmHeight + scaled(2));
    int16_t width = 0;
    int16_t height = static_cast<int16_t>(2 * line_width());
    for (const MenuItem& item : *popup.items) {
        std::string flat = item.text;
        std::replace(flat.begin(), flat.end(), '\t', ' ');
        width = std::max<int16_t>(
            width, static_cast<int16_t>(
                       LOWORD(GetTextExtent(dc, flat.c_str(), static_cast<int16_t>(flat.size())))));
        height = static_cast<int16_t>(height + item_height(item, popup.line));
    }
    ReleaseDC(0, dc);
    popup.width = static_cast<int16_t>(width + scaled(40));
    return SIZE{popup.width, height};
}

// Takes client coordinates, which may lie outside the window because the menu holds the capture.
// With a frame line of 1 and a line of 18, y from 1 to 18 is item 0 and 19 to 36 is item 1; the
// frame, separators and the space outside give -1.
int item_at(const Popup& popup, POINT point)
{
    if (point.x < 0 || point.x >= popup.width) {
        return -1;
    }
    int16_t y = line_width();
    for (size_t i = 0; i < popup.items->size(); ++i) {
        int16_t height = item_height((*popup.items)[i], popup.line);
        if (point.y >= y && point.y < y + height) {
            return selectable((*popup.items)[i]) ? static_cast<int>(i) : -1;
        }
        y = static_cast<int16_t>(y + height);
    }
    return -1;
}

void select(HWND window, Popup& popup, int index)
{
    if (index != popup.selected) {
        popup.selected = index;
        InvalidateRect(window, nullptr, FALSE);
    }
}

void step(HWND window, Popup& popup, int direction)
{
    int count = static_cast<int>(popup.items->size());
    int index = popup.selected;
    for (int tries = 0; tries < count; ++tries) {
        // Adding count keeps the remainder from going negative. With 5 items, -1 going down gives
        // 0, -1 going up starts from 5 and gives 4, and 4 going down wraps to 0. The limit on
        // tries ends the search when there are only separators.
        index = ((index < 0 && direction < 0 ? count : index) + direction + count) % count;
        if (selectable((*popup.items)[static_cast<size_t>(index)])) {
            select(window, popup, index);
            return;
        }
    }
}

// The first match wins even if it is greyed; `handle` then leaves the menu open and looks no
// further.
int mnemonic_item(const Popup& popup, char key)
{
    char wanted[2] = {key, 0};
    AnsiUpper(wanted);
    for (size_t i = 0; i < popup.items->size(); ++i) {
        const std::string& text = (*popup.items)[i].text;
        size_t amp = text.find('&');
        if (amp != std::string::npos && amp + 1 < text.size()) {
            char letter[2] = {text[amp + 1], 0};
            AnsiUpper(letter);
            if (letter[0] == wanted[0]) {
                return static_cast<int>(i);
            }
        }
    }
    return -1;
}

// The menu holds the capture, so the second click of a double click on the box comes to its
// loop rather than to the window.
bool is_double_click_on_box(const Popup& popup, const MSG& msg)
{
    if (!popup.clicked || msg.message != WM_LBUTTONDOWN ||
        msg.time - popup.clicked_at > GetDoubleClickTime()) {
        return false;
    }
    // msg.pt is used because WM_NCHITTEST wants screen coordinates, and lParam is relative to the
    // popup.
    return SendMessage(popup.owner, WM_NCHITTEST, 0, MAKELONG(msg.pt.x, msg.pt.y)) == HTSYSMENU;
}

// One message of the menu loop; false when the menu ends, with the chosen command (or 0).
bool handle(HWND window, Popup& popup, const MSG& msg, UINT& chosen)
{
    // Chooses the item when it is there and enabled; true when it was chosen.
    auto choose = [&](int index) {
        if (index < 0 || !enabled((*popup.items)[static_cast<size_t>(index)])) {
            return false;
        }
        chosen = (*popup.items)[static_cast<size_t>(index)].id;
        return true;
    };
    switch (msg.message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            switch (msg.wParam) {
                case VK_UP:
                    step(window, popup, -1);
                    return true;
                case VK_DOWN:
                    step(window, popup, 1);
                    return true;
                case VK_RETURN:
                    // Enter on a greyed item, or with nothing highlighted, keeps the menu open.
                    return !choose(popup.selected);
                case VK_ESCAPE:
                case VK_MENU:
                    return false;
                default:
                    // Queues the character message that comes back through the loop to the
                    // mnemonic search.
                    TranslateMessage(&msg);
                    return true;
            }
        case WM_CHAR:
        case WM_SYSCHAR: {
            int index = mnemonic_item(popup, static_cast<char>(msg.wParam));
            return index < 0 || !choose(index);
        }
        case WM_MOUSEMOVE:
            select(window, popup, item_at(popup, MAKEPOINT(msg.lParam)));
            return true;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN: {
            RECT client;
            GetClientRect(window, &client);
            // A press inside chooses nothing yet; the item under the pointer at the release
            // counts, so the button can be dragged along the menu.
            if (PtInRect(&client, MAKEPOINT(msg.lParam))) {
                return true;
            }
            if (is_double_click_on_box(popup, msg)) {
                chosen = SC_CLOSE;
            }
            return false;
        }
        case WM_LBUTTONUP: {
            // A release off the items keeps the menu open, so letting go of the click that opened
            // it does not dismiss it.
            int index = item_at(popup, MAKEPOINT(msg.lParam));
            return index < 0 || !choose(index);
        }
        case WM_KEYUP:
        case WM_SYSKEYUP:
            // Swallowed so that releasing the keys of Alt+Space does not reach a window procedure.
            return true;
        default:
            TranslateMessage(&msg);
            DispatchMessage(&msg);
            return true;
    }
}

}  // namespace

void register_popup_menu_class()
{
    WNDCLASS popup_class{};
    popup_class.style = CS_SAVEBITS | CS_GLOBALCLASS;
    popup_class.lpfnWndProc = popup_proc;
    popup_class.hCursor = LoadCursor(0, IDC_ARROW);
    popup_class.lpszClassName = POPUP_CLASS;
    RegisterClass(&popup_class);
}

UINT run_popup_menu(HWND owner, const std::vector<MenuItem>& items, POINT at, bool clicked)
{
    Popup popup;
    popup.items = &items;
    popup.owner = owner;
    popup.clicked = clicked;
    // Must be read before the loop below fetches other messages, while the opening click is still
    // the current one.
    popup.clicked_at = static_cast<DWORD>(GetMessageTime());
    SIZE size = popup_size(popup);
    HWND window = CreateWindowEx(WS_EX_TOPMOST, POPUP_CLASS, "", WS_POPUP, at.x, at.y, size.cx,
                                 size.cy, owner, 0, 0, nullptr);
    if (window == 0) {
        return 0;
    }
    Popup* outer = active_popup;
    // UpdateWindow paints at once through popup_proc, so the record has to be in place before it.
    active_popup = &popup;
    ShowWindow(window, SW_SHOWNA);
    UpdateWindow(window);
    SetCapture(window);
    step(window, popup, 1);
    UINT chosen = 0;
    MSG msg{};
    while (GetMessage(&msg, 0, 0, 0)) {
        if (CallMsgFilter(&msg, MSGF_MENU)) {
            continue;
        }
        // Losing the capture to another window also ends the menu, since clicks outside would no
        // longer arrive here.
        if (!handle(window, popup, msg, chosen) || GetCapture() != window) {
            break;
        }
    }
    if (msg.message == WM_QUIT) {
        // This loop consumed WM_QUIT; posting it again lets the caller's loop end too.
        PostQuitMessage(static_cast<int16_t>(msg.wParam));
    }
    ReleaseCapture();
    DestroyWindow(window);
    active_popup = outer;
    return chosen;
}

void track_system_menu(HWND window, bool clicked)
{
    std::vector<MenuItem> items = system_menu_items(window);
    RECT frame;
    GetWindowRect(window, &frame);
    POINT client{0, 0};
    ClientToScreen(window, &client);
    UINT chosen = run_popup_menu(window, items, POINT{frame.left, client.y}, clicked);
    if (chosen != 0 && IsWindow(window)) {
        // Posted, so the command runs after the menu has been torn down. The window is checked
        // first because messages dispatched by the loop may have destroyed it.
        PostMessage(window, WM_SYSCOMMAND, chosen, 0);
    }
}

}  // namespace user
