// The buttons' look: grey push buttons in a black frame with cut corners (two pixels thick for
// the default button), raised by a white edge and a grey shadow and sunk while pressed; square
// check boxes with a cross; round radio buttons with a dot; group boxes as a frame with a title.
#include "controls/button_paint.h"

#include <string>

#include "controls/button.h"
#include "controls/control_paint.h"

namespace user {
namespace {

constexpr int16_t MARK_SIZE = 12;  // the check box square and the radio circle
constexpr int16_t MARK_GAP = 4;    // between the mark and the text

// The end coordinate is exclusive, as in a RECT: x1 = 2 and x2 = 5 colour the pixels 2, 3 and 4.
// The same holds for y2 in vline.
void hline(HDC dc, int16_t x1, int16_t x2, int16_t y, int16_t color)
{
    RECT line{x1, y, x2, static_cast<int16_t>(y + 1)};
    fill_sys_color(dc, line, color);
}

void vline(HDC dc, int16_t x, int16_t y1, int16_t y2, int16_t color)
{
    RECT line{x, y1, static_cast<int16_t>(x + 1), y2};
    fill_sys_color(dc, line, color);
}

// A one-pixel frame whose four corner pixels are left out.
void rounded_frame(HDC dc, const RECT& r, int16_t color)
{
    // For a rectangle from 0 to 10 across, this row covers pixels 1 to 8 and leaves 0 and 9, the
    // corners, to the fill beneath.
    hline(dc, r.left + 1, r.right - 1, r.top, color);
    hline(dc, r.left + 1, r.right - 1, r.bottom - 1, color);
    vline(dc, r.left, r.top + 1, r.bottom - 1, color);
    vline(dc, r.right - 1, r.top + 1, r.bottom - 1, color);
}

COLORREF text_color(HWND window, int16_t enabled_color)
{
    return GetSysColor(IsWindowEnabled(window) ? enabled_color : COLOR_GRAYTEXT);
}

// Draws the window's text in area and, when focused, a dotted rectangle around the text itself. An
// empty text gets no focus rectangle. The caller must have painted the background, as the text is
// drawn transparently.
void draw_label(HWND window, HDC dc, RECT area, UINT format, bool focused, int16_t enabled_color)
{
    std::string text = window_text(window);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, text_color(window, enabled_color));
    DrawText(dc, text.c_str(), static_cast<int16_t>(text.size()), &area, format);
    if (focused && !text.empty()) {
        // DT_CALCRECT draws nothing and only resizes the rectangle, so a copy is measured.
        RECT measured = area;
        DrawText(dc, text.c_str(), static_cast<int16_t>(text.size()), &measured,
                 format | DT_CALCRECT);
        int16_t width = measured.right - measured.left;
        int16_t height = measured.bottom - measured.top;
        RECT focus = measured;
        // Only the measured size is used for centred text; the position is worked out again. An
        // area from 0 to 100 with text 40 wide gives 30 to 70, and 29 to 71 once inflated.
        if (format & DT_CENTER) {
            focus.left = area.left + (area.right - area.left - width) / 2;
        }
        if (format & DT_VCENTER) {
            focus.top = area.top + (area.bottom - area.top - height) / 2;
        }
        focus.right = focus.left + width;
        focus.bottom = focus.top + height;
        InflateRect(&focus, 1, 1);
        DrawFocusRect(dc, &focus);
    }
}

void paint_push(HWND window, HDC dc, RECT r, const ButtonLook& look)
{
    bool is_default = button_kind(window) == BS_DEFPUSHBUTTON;
    // The returned brush is not used: the face is COLOR_BTNFACE whatever comes back, and
    // draw_label sets the text colour later.
    control_brush(window, dc, CTLCOLOR_BTN);
    fill_sys_color(dc, r, COLOR_BTNFACE);
    rounded_frame(dc, r, COLOR_WINDOWFRAME);
    // r shrinks past each border drawn, so edges and label fit inside: 60 by 20 leaves 1,1 to
    // 59,19, or 2,2 to 58,18 for the default button.
    InflateRect(&r, -1, -1);
    if (is_default) {
        frame_sys_color(dc, r, COLOR_WINDOWFRAME);
        InflateRect(&r, -1, -1);
    }
    RECT label = r;
    if (look.pushed) {
        hline(dc, r.left, r.right, r.top, COLOR_BTNSHADOW);
        vline(dc, r.left, r.top, r.bottom, COLOR_BTNSHADOW);
        // Moving the label down and right together with the dark top and left edges makes the face
        // look sunk.
        OffsetRect(&label, 2, 2);
    } else {
        // The white lines stop one pixel short and the shadow lines start one pixel in, so the top
        // right and bottom left pixels, where the two meet, keep the face colour. The second
        // shadow line starts one pixel further in, giving a slanted joint.
        hline(dc, r.left, r.right - 1, r.top, COLOR_BTNHIGHLIGHT);
        vline(dc, r.left, r.top, r.bottom - 1, COLOR_BTNHIGHLIGHT);
        hline(dc, r.left + 1, r.right, r.bottom - 1, COLOR_BTNSHADOW);
        hline(dc, r.left + 2, r.right, r.bottom - 2, COLOR_BTNSHADOW);
        vline(dc, r.right - 1, r.top + 1, r.bottom, COLOR_BTNSHADOW);
        vline(dc, r.right - 2, r.top + 2, r.bottom, COLOR_BTNSHADOW);
    }
    draw_label(window, dc, label, DT_CENTER | DT_VCENTER | DT_SINGLELINE, look.focused,
               COLOR_BTNTEXT);
}

// Places the mark at the left edge, centred vertically: in a height of 20 it covers rows 4 to 15.
// In an area lower than MARK_SIZE it sticks out above and below.
RECT mark_rect(const RECT& r)
{
    int16_t top = r.top + (r.bottom - r.top - MARK_SIZE) / 2;
    return RECT{r.left, top, static_cast<int16_t>(r.left + MARK_SIZE),
                static_cast<int16_t>(top + MARK_SIZE)};
}

void paint_check_mark(HDC dc, const RECT& box, const ButtonLook& look)
{
    fill_sys_color(dc, box, look.check == BST_INDETERMINATE ? COLOR_BTNFACE : COLOR_WINDOW);
    frame_sys_color(dc, box, COLOR_WINDOWFRAME);
    // A second frame just inside the first makes the border look thicker while the button is
    // pressed.
    if (look.pushed) {
        RECT inner = box;
        InflateRect(&inner, -1, -1);
        frame_sys_color(dc, inner, COLOR_WINDOWFRAME);
    }
    if (look.check == BST_CHECKED) {
        HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_WINDOWTEXT));
        HGDIOBJ old = SelectObject(dc, pen);
        // LineTo leaves out its end point, so the targets lie one step beyond the last pixel. In a
        // box from 0 to 12 the strokes run from 1,1 to 10,10 and from 10,1 to 1,10, clear of the
        // border.
        MoveTo(dc, box.left + 1, box.top + 1);
        LineTo(dc, box.right - 1, box.bottom - 1);
        MoveTo(dc, box.right - 2, box.top + 1);
        LineTo(dc, box.left, box.bottom - 1);
        // The old pen goes back first, because a pen must not be deleted while it is selected into
        // a device context.
        SelectObject(dc, old);
        DeleteObject(pen);
    }
}

void paint_radio_mark(HDC dc, const RECT& box, const ButtonLook& look)
{
    HPEN pen = CreatePen(PS_SOLID, look.pushed ? 2 : 1, GetSysColor(COLOR_WINDOWFRAME));
    HGDIOBJ old_pen = SelectObject(dc, pen);
    HGDIOBJ old_brush = SelectObject(dc, GetSysColorBrush(COLOR_WINDOW));
    Ellipse(dc, box.left, box.top, box.right, box.bottom);
    if (look.check == BST_CHECKED) {
        SelectObject(dc, GetSysColorBrush(COLOR_WINDOWTEXT));
        // The dot is inset by 3 on each side, 6 across in a mark of 12. It is outlined with the
        // same pen as the circle.
        Ellipse(dc, box.left + 3, box.top + 3, box.right - 3, box.bottom - 3);
    }
    // Both originals are restored before the pen is deleted. The brushes come from
    // GetSysColorBrush and belong to the system, so they are not deleted.
    SelectObject(dc, old_brush);
    SelectObject(dc, old_pen);
    DeleteObject(pen);
}

void paint_marked(HWND window, HDC dc, const RECT& r, const ButtonLook& look, bool radio)
{
    HBRUSH brush = control_brush(window, dc, CTLCOLOR_BTN);
    FillRect(dc, &r, brush);
    RECT box = mark_rect(r);
    // BS_LEFTTEXT lies outside the four kind bits, so it combines with check boxes and radio
    // buttons alike.
    bool left_text = (GetWindowLong(window, GWL_STYLE) & BS_LEFTTEXT) != 0;
    RECT label = r;
    if (left_text) {
        // In an area from 0 to 100 the mark moves to 88 to 100 and the text ends at 84; without
        // the flag the mark covers 0 to 12 and the text starts at 16.
        OffsetRect(&box, static_cast<int16_t>(r.right - r.left - MARK_SIZE), 0);
        label.right = box.left - MARK_GAP;
    } else {
        label.left = box.right + MARK_GAP;
    }
    if (radio) {
        paint_radio_mark(dc, box, look);
    } else {
        paint_check_mark(dc, box, look);
    }
    draw_label(window, dc, label, DT_LEFT | DT_VCENTER | DT_SINGLELINE, look.focused,
               COLOR_WINDOWTEXT);
}

void paint_group_box(HWND window, HDC dc, const RECT& r)
{
    HBRUSH brush = control_brush(window, dc, CTLCOLOR_BTN);
    std::string text = window_text(window);
    // Zeroed, so that if the metrics cannot be read the frame simply starts at the top edge.
    TEXTMETRIC metrics{};
    GetTextMetrics(dc, &metrics);
    RECT frame = r;
    // The top line runs through the middle of the title: with a text height of 16 it lies 8 pixels
    // down.
    frame.top += metrics.tmHeight / 2;
    frame_sys_color(dc, frame, COLOR_WINDOWFRAME);
    if (text.empty()) {
        return;
    }
    RECT label{static_cast<int16_t>(r.left + 8), r.top, r.right, r.bottom};
    // Measures the title so that only its own stretch of the frame is cleared.
    DrawText(dc, text.c_str(), static_cast<int16_t>(text.size()), &label,
             DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
    // The gap is one pixel wider than the text on both sides: a title from 8 to 48 clears 7 to 49,
    // and the text is then drawn from 8 again. The fill has to come after the frame and before the
    // text.
    label.left -= 1;
    label.right += 1;
    FillRect(dc, &label, brush);
    label.left += 1;
    draw_label(window, dc, label, DT_LEFT | DT_SINGLELINE, false, COLOR_WINDOWTEXT);
}

}  // namespace

void paint_button(HWND window, const ButtonLook& look)
{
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
        default:
            // A kind without a drawing of its own gets only its background.
            FillRect(paint.dc(), &r, control_brush(window, paint.dc(), CTLCOLOR_BTN));
            break;
    }
}

}  // namespace user
