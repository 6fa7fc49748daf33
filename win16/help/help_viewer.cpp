// The help viewer window. Its state lives in a list of viewers keyed by window and by owner;
// each viewer lays its topic out again whenever its size or topic changes, and scrolls by
// whole lines.
#include "help_viewer.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "help_layout.h"
#include "kernel/runtime.h"
#include "win16/far_pointer.h"
#include "win16/user.h"

namespace user::help {

namespace {

// Shows help documents in windows of their own, at most one reused per owner. show_help finds or
// makes the viewer, hands it the document and opens a topic; opening lays the topic out into
// lines, and painting, hit testing and scrolling then work from those lines and the index of the
// first one shown. Window messages reach a viewer through the shared list, which owns the state.
// Destroying the window is what frees it: WM_NCDESTROY removes the entry, so no code may touch a
// viewer after DestroyWindow.
constexpr char CLASS_NAME[] = "HelpViewer";
// Lengths on a screen of 96 dpi; the viewer grows them with the screen's dots per inch.
constexpr int MARGIN = 8, BAR_HEIGHT = 30, BUTTON_WIDTH = 72, BUTTON_HEIGHT = 22,
              BULLET_INDENT = 16, SCROLL_WIDTH = 16, GAP = 4;
constexpr COLORREF LINK_COLOUR = RGB(0, 128, 0);
constexpr char BULLET[] = "\x95";  // the bullet of Windows-1252

// The state of one window. first_line and selected_link are indexes into lines, so they hold only
// until the next layout; history holds topic numbers, which mean something only within the current
// document.
struct Viewer {
    // Stays 0 until WM_CREATE records the handle, and viewer_with_owner passes over an entry in
    // that state.
    HWND window = 0;
    HWND owner = 0;
    std::string path;
    Document document;
    uint32_t topic = 0;
    std::vector<uint32_t> history;
    std::vector<Line> lines;
    int first_line = 0;
    int selected_link = -1;  // the line of the link that Tab selected, or -1
    HFONT body_font = 0, title_font = 0, link_font = 0;
    // These heights stand when the fonts' metrics cannot be read.
    int body_height = 16, title_height = 20;
};

int screen_dpi()
{
    const HDC screen = GetDC(0);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(0, screen);
    return dpi > 0 ? dpi : 96;
}

// Adding 48, half of 96, rounds to the nearest pixel: at 120 dpi a length of 30 is 37.5 and
// becomes 38, and 8 becomes 10.
int16_t scaled(int length)
{
    return static_cast<int16_t>((length * screen_dpi() + 48) / 96);
}

// The list owns the viewers through pointers, so a Viewer keeps its address when the list grows or
// another entry goes; make_viewer and the window procedure hold such addresses.
std::vector<std::unique_ptr<Viewer>>& viewers()
{
    static std::vector<std::unique_ptr<Viewer>> list;
    return list;
}

// Null for messages that arrive before WM_CREATE has stored the handle or after forget has run;
// viewer_proc sends those to DefWindowProc.
Viewer* viewer_with_window(HWND window)
{
    for (auto& viewer : viewers())
        if (viewer->window == window) return viewer.get();
    return nullptr;
}

Viewer* viewer_with_owner(HWND owner)
{
    for (auto& viewer : viewers())
        if (viewer->window && viewer->owner == owner) return viewer.get();
    return nullptr;
}

HFONT font_for(const Viewer& viewer, LineStyle style)
{
    switch (style) {
        case LineStyle::Title:
            return viewer.title_font;
        case LineStyle::Link:
            return viewer.link_font;
        case LineStyle::Body:
            break;
    }
    return viewer.body_font;
}

int height_of(const Viewer& viewer, const Line& line)
{
    return line.style == LineStyle::Title ? viewer.title_height : viewer.body_height;
}

// The client area without the button bar above and the scroll bar at the right. The margins are
// still inside it, so callers that place or count lines subtract them. The width is held at 0 in a
// very narrow window.
RECT text_area(HWND window)
{
    RECT client;
    GetClientRect(window, &client);
    return {0, scaled(BAR_HEIGHT),
            static_cast<int16_t>(std::max(0, client.right - scaled(SCROLL_WIDTH))), client.bottom};
}

// Needs viewer.window to be set, because the metrics are read through that window's device
// context. Runs once, from WM_CREATE, before any layout.
void make_fonts(Viewer& viewer)
{
    auto font = [](int16_t height, int16_t weight, BYTE underline) {
        return CreateFont(height, 0, 0, 0, weight, 0, underline, 0, ANSI_CHARSET, 0, 0, 0,
                          VARIABLE_PITCH | FF_SWISS, "Arial");
    };
    // A negative height asks for a character height rather than a cell height, so the line heights
    // have to be measured below.
    viewer.body_font = font(static_cast<int16_t>(-scaled(13)), FW_NORMAL, 0);
    viewer.title_font = font(static_cast<int16_t>(-scaled(17)), FW_BOLD, 0);
    viewer.link_font = font(static_cast<int16_t>(-scaled(13)), FW_NORMAL, 1);
    const HDC dc = GetDC(viewer.window);
    TEXTMETRIC metrics{};
    const HGDIOBJ old = SelectObject(dc, viewer.body_font);
    if (GetTextMetrics(dc, &metrics))
        viewer.body_height = metrics.tmHeight + metrics.tmExternalLeading;
    SelectObject(dc, viewer.title_font);
    if (GetTextMetrics(dc, &metrics))
        viewer.title_height = metrics.tmHeight + metrics.tmExternalLeading + scaled(2);
    // The old font goes back in before the release, so the viewer's fonts are not left selected
    // when they are deleted later.
    SelectObject(dc, old);
    ReleaseDC(viewer.window, dc);
}

void delete_fonts(Viewer& viewer)
{
    for (HFONT font : {viewer.body_font, viewer.title_font, viewer.link_font})
        if (font) DeleteObject(font);
    // Zeroing the handles makes a second call harmless.
    viewer.body_font = viewer.title_font = viewer.link_font = 0;
}

// The largest first line that still fills the text area, so the last line ends at its bottom.
int last_first_line(const Viewer& viewer, int area_height)
{
    int used = 0;
    for (int i = static_cast<int>(viewer.lines.size()) - 1; i >= 0; --i) {
        used += height_of(viewer, viewer.lines[static_cast<size_t>(i)]);
        if (used > area_height) return i + 1;
    }
    return 0;
}

// The one place that clamps first_line. Callers may set it below 0 or past the end and rely on
// this to bring it into range after a scroll, a resize or a new topic.
void update_scroll_bar(Viewer& viewer)
{
    const RECT area = text_area(viewer.window);
    const int last = last_first_line(viewer, area.bottom - area.top - 2 * scaled(MARGIN));
    viewer.first_line = std::clamp(viewer.first_line, 0, last);
    const HWND bar = GetDlgItem(viewer.window, HELP_SCROLL_BAR);
    // The range is set without a redraw, since setting the position next redraws the bar once for
    // both.
    SetScrollRange(bar, SB_CTL, 0, static_cast<int16_t>(last), FALSE);
    SetScrollPos(bar, SB_CTL, static_cast<int16_t>(viewer.first_line), TRUE);
    // A topic that fits whole has nowhere to scroll, so its bar is disabled.
    EnableWindow(bar, last > 0);
}

// Rebuilds the lines for the current topic and width. first_line is kept and only clamped
// afterwards, so a resize stays near the same line number; open_topic resets it beforehand.
void lay_out(Viewer& viewer)
{
    const Topic* topic = viewer.document.find(viewer.topic);
    viewer.lines.clear();
    // The selection is an index into the lines just cleared, so it cannot outlive them.
    viewer.selected_link = -1;
    if (topic) {
        const HDC dc = GetDC(viewer.window);
        const HGDIOBJ old = SelectObject(dc, viewer.body_font);
        const Measure measure = [&](std::string_view text, LineStyle style) {
            // Each measurement selects the font of its style, so wrapping uses the widths that
            // painting will produce. The device context must therefore stay open until the layout
            // is done.
            SelectObject(dc, font_for(viewer, style));
            // A string_view need not end in a zero byte, so the text is copied to get a C string.
            const std::string copy(text);
            return static_cast<int>(
                LOWORD(GetTextExtent(dc, copy.c_str(), static_cast<int16_t>(copy.size()))));
        };
        const RECT area = text_area(viewer.window);
        // At 96 dpi an area 300 wide leaves 284 for text. The floor of 40 keeps the wrap width
        // positive in a tiny window.
        const int width = std::max(40, area.right - area.left - 2 * scaled(MARGIN));
        viewer.lines = lay_out_topic(*topic, width, scaled(BULLET_INDENT), measure);
        SelectObject(dc, old);
        ReleaseDC(viewer.window, dc);
    }
    update_scroll_bar(viewer);
    InvalidateRect(viewer.window, nullptr, TRUE);
}

// With remember set, the topic being left goes onto the history, unless the same topic is opened
// again.
void open_topic(Viewer& viewer, uint32_t topic, bool remember)
{
    // An unknown number falls back to the contents before the comparison below, so a broken link
    // on the contents topic adds no history.
    if (!viewer.document.find(topic)) topic = viewer.document.contents;
    if (remember && topic != viewer.topic) viewer.history.push_back(viewer.topic);
    viewer.topic = topic;
    viewer.first_line = 0;
    lay_out(viewer);
    EnableWindow(GetDlgItem(viewer.window, HELP_BACK_BUTTON), !viewer.history.empty());
}

void scroll_to(Viewer& viewer, int first_line)
{
    const int before = viewer.first_line;
    viewer.first_line = first_line;
    update_scroll_bar(viewer);
    // Compared after the clamp, so scrolling further at either end causes no repaint.
    if (viewer.first_line != before) {
        const RECT area = text_area(viewer.window);
        InvalidateRect(viewer.window, &area, TRUE);
    }
}

// Counts lines that fit completely, while paint_text also draws a last line that is cut off. The
// minimum of 1 lets callers rely on a positive count.
int visible_line_count(const Viewer& viewer)
{
    const RECT area = text_area(viewer.window);
    const int height = area.bottom - area.top - 2 * scaled(MARGIN);
    int used = 0, count = 0;
    for (size_t i = static_cast<size_t>(viewer.first_line); i < viewer.lines.size(); ++i) {
        used += height_of(viewer, viewer.lines[i]);
        if (used > height) break;
        ++count;
    }
    return std::max(1, count);
}

void on_scroll(Viewer& viewer, WPARAM code, int16_t thumb)
{
    // A page keeps one line of the old view for context: with 10 lines visible it moves by 9. It
    // is at least 1, so paging still moves when a single line fits.
    const int page = std::max(1, visible_line_count(viewer) - 1);
    switch (code) {
        case SB_LINEUP:
            scroll_to(viewer, viewer.first_line - 1);
            break;
        case SB_LINEDOWN:
            scroll_to(viewer, viewer.first_line + 1);
            break;
        case SB_PAGEUP:
            scroll_to(viewer, viewer.first_line - page);
            break;
        case SB_PAGEDOWN:
            scroll_to(viewer, viewer.first_line + page);
            break;
        case SB_TOP:
            scroll_to(viewer, 0);
            break;
        case SB_BOTTOM:
            // The line count is beyond any valid first line; the clamp in update_scroll_bar turns
            // it into the last one.
            scroll_to(viewer, static_cast<int>(viewer.lines.size()));
            break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK:
            scroll_to(viewer, thumb);
            break;
        default:
            break;
    }
}

// Tab and Shift+Tab step through the topic's links, scrolling the chosen one into view.
void select_next_link(Viewer& viewer, bool backwards)
{
    const int count = static_cast<int>(viewer.lines.size());
    for (int step = 1; step <= count; ++step) {
        const int start =
            viewer.selected_link < 0 ? (backwards ? count : -1) : viewer.selected_link;
        const int i = ((start + (backwards ? -step : step)) % count + count) % count;
        if (viewer.lines[static_cast<size_t>(i)].style == LineStyle::Link) {
            viewer.selected_link = i;
            if (i < viewer.first_line || i >= viewer.first_line + visible_line_count(viewer))
                scroll_to(viewer, i);
            // Repainted even without a scroll, because the focus rectangle has moved to another
            // line.
            const RECT area = text_area(viewer.window);
            InvalidateRect(viewer.window, &area, TRUE);
            return;
        }
    }
}

void go_back(Viewer& viewer)
{
    if (viewer.history.empty()) return;
    const uint32_t topic = viewer.history.back();
    viewer.history.pop_back();
    // Opened without remembering; otherwise Back would push the topic it leaves and swing between
    // two topics for good.
    open_topic(viewer, topic, false);
}

// Returns true when the key was used; other keys go on to DefWindowProc. Scrolling keys reuse the
// scroll bar's codes, so both follow the same limits.
bool on_key(Viewer& viewer, WPARAM key)
{
    // GetKeyState sets the high bit while the key is down, which makes the signed result negative.
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    switch (key) {
        case VK_UP:
            on_scroll(viewer, SB_LINEUP, 0);
            return true;
        case VK_DOWN:
            on_scroll(viewer, SB_LINEDOWN, 0);
            return true;
        case VK_PRIOR:
            on_scroll(viewer, SB_PAGEUP, 0);
            return true;
        case VK_NEXT:
            on_scroll(viewer, SB_PAGEDOWN, 0);
            return true;
        case VK_HOME:
            on_scroll(viewer, SB_TOP, 0);
            return true;
        case VK_END:
            on_scroll(viewer, SB_BOTTOM, 0);
            return true;
        case VK_TAB:
            select_next_link(viewer, shift);
            return true;
        case VK_RETURN:
            // The target is passed by value, so it survives open_topic clearing the lines it was
            // read from.
            if (viewer.selected_link >= 0)
                open_topic(viewer, viewer.lines[static_cast<size_t>(viewer.selected_link)].target,
                           true);
            return true;
        case VK_BACK:
            go_back(viewer);
            return true;
        case VK_ESCAPE:
            // This frees the viewer before it returns, so the reference is dead here and only the
            // result may follow.
            DestroyWindow(viewer.window);
            return true;
        default:
            return false;
    }
}

// The line under a point of the client area, or -1.
int line_at(const Viewer& viewer, POINT point)
{
    // Walks the lines from the same start and with the same heights as paint_text; the two must
    // change together. At 96 dpi lines start at y 38, so with a height of 16 a click at y 60 hits
    // the second visible line, which covers 54 to 69.
    const RECT area = text_area(viewer.window);
    if (point.y < area.top + scaled(MARGIN) || point.x >= area.right) return -1;
    int y = area.top + scaled(MARGIN);
    for (size_t i = static_cast<size_t>(viewer.first_line); i < viewer.lines.size(); ++i) {
        const int height = height_of(viewer, viewer.lines[i]);
        if (point.y < y + height) return static_cast<int>(i);
        y += height;
    }
    return -1;
}

// A link answers across its whole row up to the scroll bar, because line_at does not look at the
// text's width.
void on_click(Viewer& viewer, POINT point)
{
    const int i = line_at(viewer, point);
    if (i >= 0 && viewer.lines[static_cast<size_t>(i)].style == LineStyle::Link)
        open_topic(viewer, viewer.lines[static_cast<size_t>(i)].target, true);
}

void paint_bar(HDC dc, const RECT& client)
{
    const int16_t bottom = scaled(BAR_HEIGHT);
    const int16_t line = static_cast<int16_t>(GetSystemMetrics(SM_CYBORDER));
    // The dividing line is taken out of the bar's own height: for a bar of 30 and a border of 1,
    // the face covers rows 0 to 28 and the line row 29.
    RECT bar = {0, 0, client.right, static_cast<int16_t>(bottom - line)};
    FillRect(dc, &bar, GetSysColorBrush(COLOR_BTNFACE));
    RECT edge = {0, static_cast<int16_t>(bottom - line), client.right, bottom};
    FillRect(dc, &edge, GetSysColorBrush(COLOR_WINDOWFRAME));
}

void paint_text(const Viewer& viewer, HDC dc)
{
    const RECT area = text_area(viewer.window);
    // This fill replaces the usual erasing, which the window procedure suppresses, so it has to
    // cover the whole area before any text.
    FillRect(dc, &area, GetSysColorBrush(COLOR_WINDOW));
    // TextOut would otherwise paint a background box behind each run.
    SetBkMode(dc, TRANSPARENT);
    const HGDIOBJ old = SelectObject(dc, viewer.body_font);
    int y = area.top + scaled(MARGIN);
    for (size_t i = static_cast<size_t>(viewer.first_line); i < viewer.lines.size(); ++i) {
        const Line& line = viewer.lines[i];
        // Tests the line's top, so a line that only partly fits is still drawn and cut off by the
        // window.
        if (y >= area.bottom) break;
        const int x = area.left + scaled(MARGIN) + line.indent;
        SelectObject(dc, font_for(viewer, line.style));
        SetTextColor(dc,
                     line.style == LineStyle::Link ? LINK_COLOUR : GetSysColor(COLOR_WINDOWTEXT));
        // The text is already indented, so the bullet goes back into that space: at 96 dpi, 16 - 4
        // = 12 pixels left of the text.
        if (line.bullet)
            TextOut(dc, static_cast<int16_t>(x - scaled(BULLET_INDENT) + scaled(GAP)),
                    static_cast<int16_t>(y), BULLET, 1);
        TextOut(dc, static_cast<int16_t>(x), static_cast<int16_t>(y), line.text.c_str(),
                static_cast<int16_t>(line.text.size()));
        if (static_cast<int>(i) == viewer.selected_link) {
            const int width = LOWORD(
                GetTextExtent(dc, line.text.c_str(), static_cast<int16_t>(line.text.size())));
            RECT focus = {static_cast<int16_t>(x - scaled(2)), static_cast<int16_t>(y),
                          static_cast<int16_t>(x + width + scaled(2)),
                          static_cast<int16_t>(y + height_of(viewer, line))};
            // DrawFocusRect works by XOR, so it relies on the background having been filled
            // afresh; drawing it twice would erase it.
            DrawFocusRect(dc, &focus);
        }
        y += height_of(viewer, line);
    }
    SelectObject(dc, old);
}

void on_paint(Viewer& viewer)
{
    PAINTSTRUCT paint;
    // BeginPaint also marks the window as painted; without it Windows would keep sending WM_PAINT.
    const HDC dc = BeginPaint(viewer.window, &paint);
    RECT client;
    GetClientRect(viewer.window, &client);
    paint_bar(dc, client);
    paint_text(viewer, dc);
    EndPaint(viewer.window, &paint);
}

void make_children(Viewer& viewer)
{
    const HINSTANCE instance = kernel::module_instance();
    const struct {
        int16_t id;
        LPCSTR text;
    } buttons[] = {{HELP_CONTENTS_BUTTON, "&Contents"},
                   {HELP_BACK_BUTTON, "&Back"},
                   {HELP_CLOSE_BUTTON, "C&lose"}};
    const int16_t gap = scaled(GAP);
    const int16_t width = scaled(BUTTON_WIDTH);
    // At 96 dpi the buttons start at 4, 80 and 156: a width of 72 and a gap of 4 each time.
    int16_t x = gap;
    for (const auto& button : buttons) {
        CreateWindow("BUTTON", button.text, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, x, gap, width,
                     scaled(BUTTON_HEIGHT), viewer.window, button.id, instance, nullptr);
        x = static_cast<int16_t>(x + width + gap);
    }
    // The position and the length of 10 are provisional; on_size moves the bar to the right edge.
    CreateWindow("SCROLLBAR", "", WS_CHILD | WS_VISIBLE | SBS_VERT, 0, scaled(BAR_HEIGHT),
                 scaled(SCROLL_WIDTH), 10, viewer.window, HELP_SCROLL_BAR, instance, nullptr);
    EnableWindow(GetDlgItem(viewer.window, HELP_BACK_BUTTON), FALSE);
}

// Places the scroll bar, then lays the topic out again because the wrap width may have changed.
// The buttons keep their places at the left.
void on_size(Viewer& viewer)
{
    RECT client;
    GetClientRect(viewer.window, &client);
    MoveWindow(GetDlgItem(viewer.window, HELP_SCROLL_BAR),
               static_cast<int16_t>(std::max(0, client.right - scaled(SCROLL_WIDTH))),
               scaled(BAR_HEIGHT), scaled(SCROLL_WIDTH),
               static_cast<int16_t>(std::max(0, client.bottom - scaled(BAR_HEIGHT))), TRUE);
    lay_out(viewer);
}

void on_command(Viewer& viewer, WPARAM id)
{
    switch (id) {
        case HELP_CONTENTS_BUTTON:
            open_topic(viewer, viewer.document.contents, true);
            break;
        case HELP_BACK_BUTTON:
            go_back(viewer);
            break;
        case HELP_CLOSE_BUTTON:
            DestroyWindow(viewer.window);
            // Returns at once, since the viewer is gone and the SetFocus below would read it.
            return;
        default:
            return;
    }
    // The keys scroll the viewer, not the button that was clicked.
    SetFocus(viewer.window);
}

// Erasing the entry deletes the Viewer itself, so this must be the last use of it.
void forget(HWND window)
{
    auto& list = viewers();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [window](const auto& v) { return v->window == window; }),
               list.end());
}

LRESULT CALLBACK viewer_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE) {
        auto* create = LParamToPtr<CREATESTRUCT*>(lParam);
        // The handle is not in the list yet, so the viewer comes through the creation parameter
        // that make_viewer passed.
        auto* viewer = static_cast<Viewer*>(create->lpCreateParams);
        // Must come before the next two calls, which use the handle for a device context and as
        // the children's parent.
        viewer->window = window;
        make_fonts(*viewer);
        make_children(*viewer);
        return 0;
    }
    Viewer* viewer = viewer_with_window(window);
    if (!viewer) return DefWindowProc(window, message, wParam, lParam);
    switch (message) {
        case WM_SIZE:
            on_size(*viewer);
            return 0;
        case WM_PAINT:
            on_paint(*viewer);
            return 0;
        case WM_ERASEBKGND:
            // Claims the erasing is done: WM_PAINT fills the bar and the text area itself, and
            // erasing first would flicker.
            return 1;
        case WM_VSCROLL:
            // In the 16-bit message the scroll code is in wParam and the thumb position in the low
            // word of lParam.
            on_scroll(*viewer, wParam, static_cast<int16_t>(LOWORD(lParam)));
            return 0;
        case WM_COMMAND:
            on_command(*viewer, wParam);
            return 0;
        case WM_LBUTTONDOWN:
            on_click(*viewer, MAKEPOINT(lParam));
            return 0;
        case WM_KEYDOWN:
            if (on_key(*viewer, wParam)) return 0;
            break;
        case WM_DESTROY:
            // Only the fonts go here. The state stays in the list, because the window still
            // receives messages until WM_NCDESTROY.
            delete_fonts(*viewer);
            return 0;
        case WM_NCDESTROY: {
            // Default handling comes first and the state is dropped after it, so the viewer must
            // not be used past forget.
            const LRESULT result = DefWindowProc(window, message, wParam, lParam);
            forget(window);
            return result;
        }
        default:
            break;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

bool register_class()
{
    const HINSTANCE instance = kernel::module_instance();
    WNDCLASS existing;
    // A class can be registered only once for an instance, so later viewers find it here and skip
    // the rest.
    if (GetClassInfo(instance, CLASS_NAME, &existing)) return true;
    WNDCLASS wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = viewer_proc;
    wc.hInstance = instance;
    wc.hIcon = LoadIcon(0, IDI_QUESTION);
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    // Windows takes a system colour number plus one as a background brush, since 0 means no brush.
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = CLASS_NAME;
    return RegisterClass(&wc) != 0;
}

// A third of the screen's width (at least 360 pixels at 96 dpi), two thirds of its height, at
// its right.
RECT initial_placement()
{
    // On a 1024 x 768 screen at 96 dpi the width is 360 (a third would be 341), the height 512, x
    // 648 and y 32. The result carries width and height in right and bottom, as make_viewer passes
    // them on, not edges.
    const int screen_x = GetSystemMetrics(SM_CXSCREEN), screen_y = GetSystemMetrics(SM_CYSCREEN);
    const int width = std::min(screen_x, std::max<int>(scaled(360), screen_x / 3));
    const int height = std::min(screen_y, std::max<int>(scaled(300), screen_y * 2 / 3));
    const int x = std::max(0, screen_x - width - scaled(16));
    const int y = std::max(0, std::min<int>(scaled(32), screen_y - height));
    return {static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(width),
            static_cast<int16_t>(height)};
}

Viewer* make_viewer(HWND owner)
{
    if (!register_class()) return nullptr;
    // The entry joins the list before the window exists, so that messages sent after WM_CREATE,
    // still during creation, can find it.
    viewers().push_back(std::make_unique<Viewer>());
    Viewer* viewer = viewers().back().get();
    // The owner serves only as the key for finding the viewer; the window itself is created
    // without a parent.
    viewer->owner = owner;
    const RECT place = initial_placement();
    const HWND window = CreateWindowEx(0, CLASS_NAME, "Help", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                       place.left, place.top, place.right, place.bottom, 0, 0,
                                       kernel::module_instance(), viewer);
    if (!window) {
        if (viewer->window) DestroyWindow(viewer->window);
        viewers().erase(std::find_if(viewers().begin(), viewers().end(),
                                     [viewer](const auto& v) { return v.get() == viewer; }));
        return nullptr;
    }
    // The children are placed here rather than on the first WM_SIZE, which a hidden window
    // may not have had yet.
    on_size(*viewer);
    return viewer;
}

}  // namespace

// Reuses the owner's viewer if there is one, replacing its document; false means that no window
// could be made.
bool show_help(HWND owner, const std::string& path, Document document, uint32_t topic)
{
    Viewer* viewer = viewer_with_owner(owner);
    if (!viewer && !(viewer = make_viewer(owner))) return false;
    viewer->path = path;
    viewer->document = std::move(document);
    // The old numbers belong to the previous document, so Back must not lead to them.
    viewer->history.clear();
    viewer->topic = viewer->document.contents;
    SetWindowText(viewer->window, viewer->document.title.c_str());
    // Laid out before the window is shown, so its first painting already has the topic's lines.
    open_topic(*viewer, topic, false);
    ShowWindow(viewer->window, SW_SHOWNORMAL);
    BringWindowToTop(viewer->window);
    UpdateWindow(viewer->window);
    SetFocus(viewer->window);
    return true;
}

// Does nothing when the owner has no viewer; otherwise the state is freed through WM_NCDESTROY.
void close_help(HWND owner)
{
    if (Viewer* viewer = viewer_with_owner(owner)) DestroyWindow(viewer->window);
}

// Hands out a copy of the state as it is now, which does not follow later scrolling or topic
// changes; empty when the owner has no viewer.
std::optional<ViewerState> viewer_of(HWND owner)
{
    const Viewer* viewer = viewer_with_owner(owner);
    if (!viewer) return std::nullopt;
    return ViewerState{viewer->window, viewer->path, viewer->topic, viewer->first_line,
                       static_cast<int>(viewer->lines.size())};
}

}  // namespace user::help
