// How a single-line edit control shows its text: on the parent's edit colour, from the first
// visible character, the selection in the highlight colours while the control has the focus,
// a caret one line wide where the selection is empty.
#include "controls/control_paint.h"
#include "controls/edit_state.h"
#include "system/scaled_look.h"

namespace user {
namespace {

// The space before the text, at 96 dpi.
constexpr int16_t MARGIN = 2;

int16_t margin()
{
    return scaled(MARGIN);
}

// A screen DC with the control's font, for measuring outside a paint. m_dc must stay declared
// before m_old, whose initialiser uses it. The destructor puts the old font back before the DC is
// released.
class MeasureDC {
public:
    MeasureDC(HFONT font) : m_dc(GetDC(0)), m_old(font != 0 ? SelectObject(m_dc, font) : 0) {}
    ~MeasureDC()
    {
        if (m_old != 0) {
            SelectObject(m_dc, m_old);
        }
        ReleaseDC(0, m_dc);
    }
    MeasureDC(const MeasureDC&) = delete;
    MeasureDC& operator=(const MeasureDC&) = delete;
    HDC dc() const { return m_dc; }

private:
    HDC m_dc;
    HGDIOBJ m_old;
};

int16_t text_width(HDC dc, const std::string& text, size_t from, size_t to)
{
    if (to <= from) {
        return 0;
    }
    // GetTextExtent packs the width in the low word and the height in the high word.
    return static_cast<int16_t>(
        LOWORD(GetTextExtent(dc, text.c_str() + from, static_cast<int16_t>(to - from))));
}

int16_t usable_width(HWND window)
{
    RECT client;
    GetClientRect(window, &client);
    return static_cast<int16_t>(client.right - client.left - 2 * margin());
}

int16_t text_top(const RECT& client, int16_t line_height)
{
    // A line of 16 in a height of 20 starts at 2; a line taller than the client starts at the top.
    int16_t free_space = client.bottom - client.top - line_height;
    return free_space > 0 ? static_cast<int16_t>(free_space / 2) : 0;
}

// Advances x by the run's width, so that consecutive calls join up.
void draw_run(HDC dc, int16_t& x, int16_t y, const std::string& shown, size_t from, size_t to)
{
    if (to <= from) {
        return;
    }
    TextOut(dc, x, y, shown.c_str() + from, static_cast<int16_t>(to - from));
    x += text_width(dc, shown, from, to);
}

}  // namespace

void paint_edit(HWND window, EditState& state)
{
    ControlPaint paint(window, state.font);
    HDC dc = paint.dc();
    RECT client = paint.client();
    FillRect(dc, &client, control_brush(window, dc, CTLCOLOR_EDIT));
    // Read after control_brush, since the parent sets its colours in the DC while answering.
    COLORREF text_color = IsWindowEnabled(window) ? GetTextColor(dc) : GetSysColor(COLOR_GRAYTEXT);
    COLORREF back_color = GetBkColor(dc);
    TEXTMETRIC metrics{};
    GetTextMetrics(dc, &metrics);
    int16_t y = text_top(client, metrics.tmHeight);

    std::string shown = state.shown();
    size_t first = std::min<size_t>(state.first_visible, shown.size());
    // Splits the visible text into three runs: before, inside and after the selection. With the
    // first visible at 3 and a selection of 1 to 5, the middle run is 3 to 5; a selection wholly
    // to the left leaves it empty.
    size_t start = std::max<size_t>(first, state.sel_start());
    size_t end = std::max<size_t>(start, state.sel_end());
    bool show_selection = state.focused || (GetWindowLong(window, GWL_STYLE) & ES_NOHIDESEL);
    if (!show_selection) {
        // An empty selection at the very end turns all the visible text into the first run.
        start = end = shown.size();
    }
    int16_t x = margin();
    // Opaque mode makes TextOut paint the background colour behind the letters, which is what
    // shows the highlight.
    SetBkMode(dc, OPAQUE);
    SetTextColor(dc, text_color);
    SetBkColor(dc, back_color);
    draw_run(dc, x, y, shown, first, start);
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
    draw_run(dc, x, y, shown, start, end);
    SetTextColor(dc, text_color);
    SetBkColor(dc, back_color);
    draw_run(dc, x, y, shown, end, shown.size());

    if (state.focused && state.anchor == state.caret && state.caret >= first) {
        int16_t caret_x = margin() + text_width(dc, shown, first, state.caret);
        RECT caret{caret_x, y, static_cast<int16_t>(caret_x + line_width()),
                   static_cast<int16_t>(y + metrics.tmHeight)};
        fill_sys_color(dc, caret, COLOR_WINDOWTEXT);
    }
}

void scroll_to_caret(HWND window, EditState& state)
{
    if (state.caret < state.first_visible) {
        state.first_visible = state.caret;
        return;
    }
    MeasureDC measure(state.font);
    std::string shown = state.shown();
    int16_t width = usable_width(window);
    // Drops characters from the left until the caret fits: with letters 10 wide, a width of 96 and
    // the caret at 12, the first visible becomes 3, as 90 fits. It stops at the caret even if the
    // control has no usable width.
    while (state.first_visible < state.caret &&
           text_width(measure.dc(), shown, state.first_visible, state.caret) > width) {
        ++state.first_visible;
    }
}

uint16_t edit_position_at(const EditState& state, int16_t x)
{
    MeasureDC measure(state.font);
    std::string shown = state.shown();
    int16_t target = static_cast<int16_t>(x - margin());
    size_t first = std::min<size_t>(state.first_visible, shown.size());
    for (size_t i = first; i < shown.size(); ++i) {
        int16_t left = text_width(measure.dc(), shown, first, i);
        int16_t right = text_width(measure.dc(), shown, first, i + 1);
        // The middle of a character decides. With letters 10 wide, a target of 14 gives position 1
        // and 15 gives 2. A point left of the text gives the first visible position, one beyond it
        // the text's end.
        if (target < (left + right) / 2) {
            return static_cast<uint16_t>(i);
        }
    }
    return static_cast<uint16_t>(shown.size());
}

bool edit_text_fits(HWND window, const EditState& state, const std::string& shown)
{
    MeasureDC measure(state.font);
    // Measured from the very first character, because this check serves controls that do not
    // scroll as the user types.
    return text_width(measure.dc(), shown, 0, shown.size()) <= usable_width(window);
}

}  // namespace user
