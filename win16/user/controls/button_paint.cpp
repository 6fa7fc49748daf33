// The buttons' look: grey push buttons in a black frame with cut corners (two lines thick for
// the default button), raised by a white edge and a grey shadow and sunk while pressed; square
// check boxes with a cross; round radio buttons with a dot; group boxes as a frame with a title.
// Sizes are those of a 96-dpi screen, grown with the screen's dots per inch; lines are as thick
// as a border.
#include "controls/button_paint.h"

#include <algorithm>
#include <string>

#include "controls/button.h"
#include "controls/control_paint.h"
#include "system/scaled_look.h"

namespace user {
namespace {

constexpr int16_t MARK_SIZE = 12;  // the check box square and the radio circle
constexpr int16_t MARK_GAP = 4;    // between the mark and the text

// The line grows downward from y and stops short of x2, so one along a bottom edge has to start
// line_width() above that edge. The casts are there because braces refuse to narrow an int to the
// 16-bit fields of RECT.
void hline(HDC dc, int x1, int x2, int y, int16_t color)
{
    RECT line{static_cast<int16_t>(x1), static_cast<int16_t>(y), static_cast<int16_t>(x2),
              static_cast<int16_t>(y + line_width())};
    fill_sys_color(dc, line, color);
}

// Grows to the right from x and stops short of y2, so a line along a right edge starts
// line_width() before it.
void vline(HDC dc, int x, int y1, int y2, int16_t color)
{
    RECT line{static_cast<int16_t>(x), static_cast<int16_t>(y1),
              static_cast<int16_t>(x + line_width()), static_cast<int16_t>(y2)};
    fill_sys_color(dc, line, color);
}

// A frame one line thick whose four corners are left out.
void rounded_frame(HDC dc, const RECT& r, int16_t color)
{
    const int lw = line_width();
    // Each line is shortened by one line width at both ends, which leaves the corner squares
    // unpainted. In a 10 by 10 area at 0,0 with lines of 1, the top line covers x 1 to 8 and the
    // right one stands at x 9.
    hline(dc, r.left + lw, r.right - lw, r.top, color);
    hline(dc, r.left + lw, r.right - lw, r.bottom - lw, color);
    vline(dc, r.left, r.top + lw, r.bottom - lw, color);
    vline(dc, r.right - lw, r.top + lw, r.bottom - lw, color);
}

// A line of squares one line thick along a diagonal of the area: falling from its top-left
// corner, or rising from its bottom-left.
void diagonal(HDC dc, const RECT& area, bool rising, int16_t color)
{
    const int lw = line_width();
    // Counted so that the last square ends exactly on the edge of the shorter side: a side of 10
    // takes 10 squares of 1, or 9 squares of 2, the last covering 8 to 10. An area smaller than a
    // line gives zero or fewer steps and draws nothing.
    const int steps = std::min(area.right - area.left, area.bottom - area.top) - lw + 1;
    for (int i = 0; i < steps; ++i) {
        const int x = area.left + i;
        const int y = rising ? area.bottom - lw - i : area.top + i;
        RECT square{static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(x + lw),
                    static_cast<int16_t>(y + lw)};
        fill_sys_color(dc, square, color);
    }
}

COLORREF text_color(HWND window, int16_t enabled_color)
{
    return GetSysColor(IsWindowEnabled(window) ? enabled_color : COLOR_GRAYTEXT);
}

// Runs after control_brush has set up the DC, so the text colour chosen here replaces the one set
// there. The area is a copy, which leaves the caller's rectangle as it was.
void draw_label(HWND window, HDC dc, RECT area, UINT format, bool focused, int16_t enabled_color)
{
    std::string text = window_text(window);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, text_color(window, enabled_color));
    DrawText(dc, text.c_str(), static_cast<int16_t>(text.size()), &area, format);
    if (focused && !text.empty()) {
        RECT measured = area;
        // DT_CALCRECT draws nothing and only fits the rectangle to the text. Its position is not
        // relied on for centred text: the focus rectangle is centred by hand below, so text 40
        // wide in an area from 0 to 100 gets 30 to 70.
        DrawText(dc, text.c_str(), static_cast<int16_t>(text.size()), &measured,
                 format | DT_CALCRECT);
        int16_t width = measured.right - measured.left;
        int16_t height = measured.bottom - measured.top;
        RECT focus = measured;
        if (format & DT_CENTER) {
            focus.left = area.left + (area.right - area.left - width) / 2;
        }
        if (format & DT_VCENTER) {
            focus.top = area.top + (area.bottom - area.top - height) / 2;
        }
        focus.right = focus.left + width;
        focus.bottom = focus.top + height;
        // Moves the dotted rectangle one line away from the letters. DrawFocusRect inverts pixels,
        // so a second call on the same spot would erase it; the callers fill the background anew
        // before each label.
        InflateRect(&focus, line_width(), line_width());
        DrawFocusRect(dc, &focus);
    }
}

// Paints from the outside inward: r shrinks past each frame, so every later step works on what is
// left of the face.
void paint_push(HWND window, HDC dc, RECT r, const ButtonLook& look)
{
    bool is_default = button_kind(window) == BS_DEFPUSHBUTTON;
    // Sent for the parent's sake only: the returned brush is not used, as the face has its own
    // system colour.
    control_brush(window, dc, CTLCOLOR_BTN);
    const int16_t lw = line_width();
    fill_sys_color(dc, r, COLOR_BTNFACE);
    rounded_frame(dc, r, COLOR_WINDOWFRAME);
    InflateRect(&r, -lw, -lw);
    if (is_default) {
        frame_sys_color(dc, r, COLOR_WINDOWFRAME);
        InflateRect(&r, -lw, -lw);
    }
    // Taken inside the frames but before the edges, so the text is centred on the same area
    // whether raised or pushed. The pushed state then shifts it right and down.
    RECT label = r;
    if (look.pushed) {
        hline(dc, r.left, r.right, r.top, COLOR_BTNSHADOW);
        vline(dc, r.left, r.top, r.bottom, COLOR_BTNSHADOW);
        OffsetRect(&label, scaled(2), scaled(2));
    } else {
        // The white edge stops one line short at the right and the bottom, leaving those corners
        // to the shadow.
        hline(dc, r.left, r.right - lw, r.top, COLOR_BTNHIGHLIGHT);
        vline(dc, r.left, r.top, r.bottom - lw, COLOR_BTNHIGHLIGHT);
        // The shadow is two lines deep, each stepped in from the corner.
        for (int step = 1; step <= 2; ++step) {
            // With r from 0 to 20 and lines of 1, step 1 draws y 19 from x 1, and step 2 draws y
            // 18 from x 2.
            hline(dc, r.left + step * lw, r.right, r.bottom - step * lw, COLOR_BTNSHADOW);
            vline(dc, r.right - step * lw, r.top + step * lw, r.bottom, COLOR_BTNSHADOW);
        }
    }
    draw_label(window, dc, label, DT_CENTER | DT_VCENTER | DT_SINGLELINE, look.focused,
               COLOR_BTNTEXT);
}

// The mark sits at the left edge, centred in height: a size of 12 in a height of 20 gives 4 to 16.
// In a client area lower than the mark, it sticks out above and below.
RECT mark_rect(const RECT& r)
{
    const int16_t size = scaled(MARK_SIZE);
    int16_t top = r.top + (r.bottom - r.top - size) / 2;
    return RECT{r.left, top, static_cast<int16_t>(r.left + size), static_cast<int16_t>(top + size)};
}

void paint_check_mark(HDC dc, const RECT& box, const ButtonLook& look)
{
    const int16_t lw = line_width();
    // The third state is shown by the grey fill alone; only BST_CHECKED gets the cross.
    fill_sys_color(dc, box, look.check == BST_INDETERMINATE ? COLOR_BTNFACE : COLOR_WINDOW);
    frame_sys_color(dc, box, COLOR_WINDOWFRAME);
    RECT inside = box;
    InflateRect(&inside, -lw, -lw);
    if (look.pushed) {
        // A second frame directly inside the first doubles the border while the button is held
        // down.
        frame_sys_color(dc, inside, COLOR_WINDOWFRAME);
    }
    if (look.check == BST_CHECKED) {
        diagonal(dc, inside, false, COLOR_WINDOWTEXT);
        diagonal(dc, inside, true, COLOR_WINDOWTEXT);
    }
}

void paint_radio_mark(HDC dc, const RECT& box, const ButtonLook& look)
{
    const int16_t lw = line_width();
    // This pen is created for each paint and must be deleted here, after the old one is selected
    // back, since GDI objects must not be deleted while selected in a DC. The system colour
    // brushes are shared and are not deleted.
    HPEN pen = CreatePen(PS_SOLID, look.pushed ? 2 * lw : lw, GetSysColor(COLOR_WINDOWFRAME));
    HGDIOBJ old_pen = SelectObject(dc, pen);
    HGDIOBJ old_brush = SelectObject(dc, GetSysColorBrush(COLOR_WINDOW));
    Ellipse(dc, box.left, box.top, box.right, box.bottom);
    if (look.check == BST_CHECKED) {
        const int16_t inset = scaled(3);
        // The brush returned here is the window-colour one, not the DC's original, so old_brush
        // must keep the value from the first selection. The dot is outlined with the same pen as
        // the circle.
        SelectObject(dc, GetSysColorBrush(COLOR_WINDOWTEXT));
        Ellipse(dc, box.left + inset, box.top + inset, box.right - inset, box.bottom - inset);
    }
    SelectObject(dc, old_brush);
    SelectObject(dc, old_pen);
    DeleteObject(pen);
}

void paint_marked(HWND window, HDC dc, const RECT& r, const ButtonLook& look, bool radio)
{
    HBRUSH brush = control_brush(window, dc, CTLCOLOR_BTN);
    FillRect(dc, &r, brush);
    RECT box = mark_rect(r);
    bool left_text = (GetWindowLong(window, GWL_STYLE) & BS_LEFTTEXT) != 0;
    RECT label = r;
    if (left_text) {
        // In a client area 100 wide a box of 12 moves by 88, and with a gap of 4 the label ends at
        // 84. Without BS_LEFTTEXT the label starts at 16 instead.
        OffsetRect(&box, static_cast<int16_t>(r.right - r.left - (box.right - box.left)), 0);
        label.right = box.left - scaled(MARK_GAP);
    } else {
        label.left = box.right + scaled(MARK_GAP);
    }
    if (radio) {
        paint_radio_mark(dc, box, look);
    } else {
        paint_check_mark(dc, box, look);
    }
    draw_label(window, dc, label, DT_LEFT | DT_VCENTER | DT_SINGLELINE, look.focused,
               COLOR_WINDOWTEXT);
}

// Fills no background except behind the title, so whatever is drawn inside the frame is not
// painted over.
void paint_group_box(HWND window, HDC dc, const RECT& r)
{
    HBRUSH brush = control_brush(window, dc, CTLCOLOR_BTN);
    std::string text = window_text(window);
    TEXTMETRIC metrics{};
    GetTextMetrics(dc, &metrics);
    RECT frame = r;
    // Lowers the top line to the middle of the title: a font 16 high puts it 8 below the client's
    // top.
    frame.top += metrics.tmHeight / 2;
    frame_sys_color(dc, frame, COLOR_WINDOWFRAME);
    if (text.empty()) {
        return;
    }
    RECT label{static_cast<int16_t>(r.left + scaled(8)), r.top, r.right, r.bottom};
    DrawText(dc, text.c_str(), static_cast<int16_t>(text.size()), &label,
             DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
    // The title stands in a gap of the frame a line wider than itself on each side.
    label.left -= line_width();
    label.right += line_width();
    FillRect(dc, &label, brush);
    // Only the left side is moved back, so that the text starts where it was measured and keeps a
    // line of space before it.
    label.left += line_width();
    draw_label(window, dc, label, DT_LEFT | DT_SINGLELINE, false, COLOR_WINDOWTEXT);
}

}  // namespace

void paint_button(HWND window, const ButtonLook& look)
{
    // Its constructor begins the paint and its destructor ends it, so this function belongs in the
    // handling of WM_PAINT, once per message.
    ControlPaint paint(window, look.font);
    RECT r = paint.client();
    switch (button_kind(window)) {
        case BS_PUSHBUTTON:
        case BS_DEFPUSHBUTTON:
            paint_push(window, paint.dc(), r, look);
            break;
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE:
            paint_marked(window, paint.dc(), r, look, false);
            break;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
            paint_marked(window, paint.dc(), r, look, true);
            break;
        case BS_GROUPBOX:
            paint_group_box(window, paint.dc(), r);
            break;
        // Kinds without a look of their own get just the parent's background.
        default:
            FillRect(paint.dc(), &r, control_brush(window, paint.dc(), CTLCOLOR_BTN));
            break;
    }
}

}  // namespace user
