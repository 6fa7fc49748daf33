// The scroll bar's look and geometry: square arrow buttons at both ends, the shaft in the
// scroll-bar colour, a square thumb when the range is not empty, all outlined in black with
// lines as thick as a border.
#include <algorithm>

#include "controls/control_paint.h"
#include "controls/scroll_bar.h"
#include "system/scaled_look.h"

namespace user {
namespace {

// Geometry is computed once along the bar's own axis, whichever way the bar lies, and part_rect
// turns a start and an extent back into a client rectangle. scroll_geometry derives the arrow
// size, shaft and thumb from the client area and the ScrollState; painting uses its result, and
// scroll_part_at tests a point against the same structure. What is drawn and what is hit therefore
// match as long as both work from the same state. Nothing is cached, so a resize or a new range
// shows up at the next call.
RECT part_rect(const ScrollGeometry& g, int16_t at, int16_t extent, const RECT& client)
{
    if (g.vertical) {
        return RECT{client.left, at, client.right, static_cast<int16_t>(at + extent)};
    }
    return RECT{at, client.top, static_cast<int16_t>(at + extent), client.bottom};
}

// Fills the face, frames it, then draws the bevel inside the frame: shadow at the top and left
// when pressed, otherwise highlight at the top and left and shadow at the bottom and right.
void raised_box(HDC dc, RECT r, bool pressed)
{
    const int16_t lw = line_width();
    fill_sys_color(dc, r, COLOR_BTNFACE);
    frame_sys_color(dc, r, COLOR_WINDOWFRAME);
    InflateRect(&r, -lw, -lw);
    // With no room for two bevel lines side by side, the box stays a plain framed face.
    if (r.right - r.left < 2 * lw || r.bottom - r.top < 2 * lw) {
        return;
    }
    RECT edge;
    if (pressed) {
        edge = RECT{r.left, r.top, r.right, static_cast<int16_t>(r.top + lw)};
        fill_sys_color(dc, edge, COLOR_BTNSHADOW);
        edge = RECT{r.left, r.top, static_cast<int16_t>(r.left + lw), r.bottom};
        fill_sys_color(dc, edge, COLOR_BTNSHADOW);
        return;
    }
    // The highlights stop one line short of the right and bottom edges, leaving those corners to
    // the shadow.
    edge =
        RECT{r.left, r.top, static_cast<int16_t>(r.right - lw), static_cast<int16_t>(r.top + lw)};
    fill_sys_color(dc, edge, COLOR_BTNHIGHLIGHT);
    edge =
        RECT{r.left, r.top, static_cast<int16_t>(r.left + lw), static_cast<int16_t>(r.bottom - lw)};
    fill_sys_color(dc, edge, COLOR_BTNHIGHLIGHT);
    edge = RECT{r.left, static_cast<int16_t>(r.bottom - lw), r.right, r.bottom};
    fill_sys_color(dc, edge, COLOR_BTNSHADOW);
    edge = RECT{static_cast<int16_t>(r.right - lw), r.top, r.right, r.bottom};
    fill_sys_color(dc, edge, COLOR_BTNSHADOW);
}

// A solid triangle pointing up, down, left or right, centred in the box.
void arrow_mark(HDC dc, const RECT& box, bool vertical, bool toward_start, bool pressed)
{
    int16_t width = box.right - box.left;
    int16_t height = box.bottom - box.top;
    // With scaled(4) equal to 4, a box of 16 by 16 gives half = 3, so four rows 1, 3, 5 and 7
    // pixels across. The minimum of 1 keeps a mark visible in tiny boxes.
    int16_t half = static_cast<int16_t>(std::max(1, (std::min(width, height) - scaled(4)) / 4));
    // A pressed mark moves right and down by one line width, as if it sank with the button.
    int16_t cx = static_cast<int16_t>(box.left + width / 2 + (pressed ? line_width() : 0));
    int16_t cy = static_cast<int16_t>(box.top + height / 2 + (pressed ? line_width() : 0));
    COLORREF color = GetSysColor(COLOR_BTNTEXT);
    HBRUSH brush = CreateSolidBrush(color);
    for (int16_t row = 0; row <= half; ++row) {
        // A mark toward the start grows from its tip; the other begins at its base and shrinks to
        // the tip.
        int16_t span = toward_start ? row : static_cast<int16_t>(half - row);
        int16_t offset = static_cast<int16_t>(row - half / 2);
        // The added 1 is needed because FillRect leaves out the right and bottom edges; without it
        // the tip would be empty.
        RECT line =
            vertical
                ? RECT{static_cast<int16_t>(cx - span), static_cast<int16_t>(cy + offset),
                       static_cast<int16_t>(cx + span + 1), static_cast<int16_t>(cy + offset + 1)}
                : RECT{static_cast<int16_t>(cx + offset), static_cast<int16_t>(cy - span),
                       static_cast<int16_t>(cx + offset + 1), static_cast<int16_t>(cy + span + 1)};
        FillRect(dc, &line, brush);
    }
    DeleteObject(brush);
}

}  // namespace

ScrollGeometry scroll_geometry(HWND window, const ScrollState& state)
{
    RECT client;
    GetClientRect(window, &client);
    ScrollGeometry g;
    g.vertical = (GetWindowLong(window, GWL_STYLE) & SBS_VERT) != 0;
    int16_t across = g.vertical ? client.right - client.left : client.bottom - client.top;
    g.length = g.vertical ? client.bottom - client.top : client.right - client.left;
    // Arrows are square until the bar is shorter than two of them: 20 long and 16 across gives
    // arrows of 10 and no shaft.
    g.arrow = std::min<int16_t>(across, static_cast<int16_t>(g.length / 2));
    int16_t shaft = static_cast<int16_t>(g.length - 2 * g.arrow);
    // The range test also keeps the division below from dividing by zero. A shaft too short for a
    // square thumb gets none, and thumb stays 0.
    if (state.max > state.min && shaft >= across) {
        g.thumb = across;
        int32_t travel = shaft - g.thumb;
        int32_t range = static_cast<int32_t>(state.max) - state.min;
        // While the thumb is dragged it follows track_pos, and pos is left out of the drawing.
        int32_t pos = state.pressed == ScrollPart::Thumb ? state.track_pos : state.pos;
        // For a bar 200 long and 16 across, arrow is 16, shaft 168 and travel 152; position 50 in
        // 0 to 100 puts the thumb at 16 + 76 = 92. The product needs 32 bits. The position is not
        // clamped here, so the thumb stays in the shaft only while it lies within min to max.
        g.thumb_at = static_cast<int16_t>(g.arrow + travel * (pos - state.min) / range);
    }
    return g;
}

// Only the coordinate along the bar is tested, so a point beside the bar still hits a part. The
// checks run from the ends inward: with the thumb at 92 and 16 long, 91 is PageUp, 92 to 107 Thumb
// and 108 PageDown.
ScrollPart scroll_part_at(const ScrollGeometry& g, POINT point)
{
    int16_t along = g.vertical ? point.y : point.x;
    if (along < 0 || along >= g.length) {
        return ScrollPart::None;
    }
    if (along < g.arrow) {
        return ScrollPart::LineUp;
    }
    if (along >= g.length - g.arrow) {
        return ScrollPart::LineDown;
    }
    // Without a thumb there is nothing to page around, so the shaft answers None.
    if (g.thumb == 0) {
        return ScrollPart::None;
    }
    if (along < g.thumb_at) {
        return ScrollPart::PageUp;
    }
    if (along >= g.thumb_at + g.thumb) {
        return ScrollPart::PageDown;
    }
    return ScrollPart::Thumb;
}

void paint_scroll_bar(HWND window, const ScrollState& state)
{
    ControlPaint paint(window, 0);
    HDC dc = paint.dc();
    RECT client = paint.client();
    ScrollGeometry g = scroll_geometry(window, state);
    FillRect(dc, &client, control_brush(window, dc, CTLCOLOR_SCROLLBAR));
    frame_sys_color(dc, client, COLOR_WINDOWFRAME);
    // An arrow looks pressed only while the mouse is over it, and rises again when the mouse
    // slides off with the button held.
    bool held = state.inside;
    RECT up = part_rect(g, 0, g.arrow, client);
    RECT down = part_rect(g, static_cast<int16_t>(g.length - g.arrow), g.arrow, client);
    bool up_pressed = held && state.pressed == ScrollPart::LineUp;
    bool down_pressed = held && state.pressed == ScrollPart::LineDown;
    raised_box(dc, up, up_pressed);
    arrow_mark(dc, up, g.vertical, true, up_pressed);
    raised_box(dc, down, down_pressed);
    arrow_mark(dc, down, g.vertical, false, down_pressed);
    if (g.thumb > 0) {
        raised_box(dc, part_rect(g, g.thumb_at, g.thumb, client), false);
    }
    if (state.focused && g.thumb > 0) {
        RECT focus = part_rect(g, g.thumb_at, g.thumb, client);
        InflateRect(&focus, -scaled(2), -scaled(2));
        DrawFocusRect(dc, &focus);
    }
}

}  // namespace user
