// What the standard controls share to draw themselves in the platform's look: the colours a
// parent chooses through WM_CTLCOLOR, the control's font, its text, and a DC that holds both for
// one paint. Not part of the API.
#pragma once

#include <string>

#include "win16/user.h"

namespace user {

// The brush and colours a control paints with: WM_CTLCOLOR of the parent, or the default
// colours of that kind of control when the parent answers 0.
HBRUSH control_brush(HWND control, HDC dc, int16_t kind);
// The default answer to WM_CTLCOLOR: window text on the window colour, or the scroll-bar colour.
HBRUSH default_control_brush(HDC dc, int16_t kind);

std::string window_text(HWND window);

// The font of a control is kept by the control (WM_SETFONT); 0 means the system font.
class ControlPaint {
public:
    ControlPaint(HWND window, HFONT font);
    ~ControlPaint();
    ControlPaint(const ControlPaint&) = delete;
    ControlPaint& operator=(const ControlPaint&) = delete;

    HDC dc() const { return m_paint.hdc; }
    RECT client() const;

private:
    HWND m_window;
    PAINTSTRUCT m_paint{};
    HGDIOBJ m_old_font = 0;
};

// Draws a rectangle of one system colour, and a frame of one as thick as the look's lines.
void fill_sys_color(HDC dc, const RECT& rect, int16_t color_index);
void frame_sys_color(HDC dc, const RECT& rect, int16_t color_index);
// The height of a line of the font (0: the system font).
int16_t font_line_height(HFONT font);

}  // namespace user
