/*
 * Supplies the drawing helpers the controls share: the background brush, the window's text, a DC
 * for one paint, and rectangles in system colours. A control builds a ControlPaint, asks
 * control_brush for its background, which also sets the DC's colours, and draws until the object
 * goes out of scope and ends the paint. Fonts are only borrowed: each is selected, then the old
 * one put back before the DC is given up.
 */
#include "controls/control_paint.h"

#include <vector>

#include "system/scaled_look.h"
#include "win16/far_pointer.h"

namespace user {

HBRUSH default_control_brush(HDC dc, int16_t kind)
{
    if (kind == CTLCOLOR_SCROLLBAR) {
        SetBkColor(dc, GetSysColor(COLOR_SCROLLBAR));
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        return GetSysColorBrush(COLOR_SCROLLBAR);
    }
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    return GetSysColorBrush(COLOR_WINDOW);
}

HBRUSH control_brush(HWND control, HDC dc, int16_t kind)
{
    HWND parent = GetParent(control);
    HBRUSH brush = 0;
    if (parent != 0) {
        // The parent answers with a brush and may set text and background colours in the DC on the
        // way, so read those only after this call.
        brush =
            static_cast<HBRUSH>(SendMessage(parent, WM_CTLCOLOR, dc, MAKELPARAM(control, kind)));
    }
    return brush != 0 ? brush : default_control_brush(dc, kind);
}

std::string window_text(HWND window)
{
    int16_t length = GetWindowTextLength(window);
    if (length <= 0) {
        return {};
    }
    std::vector<char> buffer(static_cast<size_t>(length) + 1);
    // The extra byte holds the terminator; the string takes only the count really copied.
    int16_t copied = GetWindowText(window, buffer.data(), static_cast<int16_t>(buffer.size()));
    return std::string(buffer.data(), copied > 0 ? static_cast<size_t>(copied) : 0);
}

ControlPaint::ControlPaint(HWND window, HFONT font) : m_window(window)
{
    BeginPaint(window, &m_paint);
    if (font != 0) {
        m_old_font = SelectObject(m_paint.hdc, font);
    }
}

ControlPaint::~ControlPaint()
{
    if (m_old_font != 0) {
        // Must come before EndPaint, which gives up the DC.
        SelectObject(m_paint.hdc, m_old_font);
    }
    EndPaint(m_window, &m_paint);
}

RECT ControlPaint::client() const
{
    RECT rect;
    GetClientRect(m_window, &rect);
    return rect;
}

void fill_sys_color(HDC dc, const RECT& rect, int16_t color_index)
{
    FillRect(dc, &rect, GetSysColorBrush(color_index));
}

void frame_sys_color(HDC dc, const RECT& rect, int16_t color_index)
{
    RECT ring = rect;
    // FrameRect draws a border one unit wide, so thicker lines are made of nested rings.
    for (int16_t i = 0; i < line_width(); ++i) {
        FrameRect(dc, &ring, GetSysColorBrush(color_index));
        InflateRect(&ring, -1, -1);
    }
}

int16_t font_line_height(HFONT font)
{
    HDC dc = GetDC(0);
    HGDIOBJ old = font != 0 ? SelectObject(dc, font) : 0;
    TEXTMETRIC metrics{};
    GetTextMetrics(dc, &metrics);
    if (old != 0) {
        SelectObject(dc, old);
    }
    ReleaseDC(0, dc);
    return metrics.tmHeight;
}

}  // namespace user
