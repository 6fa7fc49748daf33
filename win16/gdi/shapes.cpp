// Filled and outlined shapes, lines and single pixels.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "colors.h"
#include "driver.h"
#include "mapping.h"
#include "painter.h"

using namespace gdi;

namespace {

// One row's pixels from left up to, but not including, right.
struct Span {
    int left;
    int right;
};

// The pixel spans of each row of a rectangle with rounded corners (corner ellipses of
// corner_w x corner_h; an ellipse when they are the rectangle's size).
std::vector<Span> rounded_spans(const IntRect& r, int corner_w, int corner_h)
{
    std::vector<Span> spans;
    double rx = std::max(corner_w, 0) / 2.0, ry = std::max(corner_h, 0) / 2.0;
    for (int y = r.top; y < r.bottom; ++y) {
        // Each row is measured at its pixel centres; dy is how far that lies inside the top or
        // bottom corner band, and stays 0 along the straight sides.
        double centre = y + 0.5, dy = 0;
        if (centre < r.top + ry)
            dy = r.top + ry - centre;
        else if (centre > r.bottom - ry)
            dy = centre - (r.bottom - ry);
        int inset = 0;
        if (dy > 0 && ry > 0) {
            // The limit of 1 keeps the square root's argument from going negative. For a 10 x 10
            // circle the top row has dy 4.5 and t 0.9, so the inset is 5 - 5 * 0.436 = 2.82,
            // rounded to 3, which leaves 4 pixels.
            double t = std::min(dy / ry, 1.0);
            inset = static_cast<int>(std::lround(rx - rx * std::sqrt(1 - t * t)));
        }
        spans.push_back({r.left + inset, r.right - inset});
    }
    return spans;
}

Pen* pen_of(const DeviceContext& dc)
{
    Pen* pen = find<Pen>(dc.state.pen, ObjectKind::Pen);
    // A null pen gives the same result as no pen, so callers have one case to test.
    return pen && pen->style != PS_NULL ? pen : nullptr;
}

Brush* brush_of(HBRUSH handle)
{
    Brush* brush = find<Brush>(handle, ObjectKind::Brush);
    return brush && !brush->hollow ? brush : nullptr;
}

int pen_width(const DeviceContext& dc, const Pen& pen)
{
    // The width is scaled along x only, and a pen that scales to nothing still draws one pixel.
    return std::max(1, device_length_x(dc, pen.width));
}

// Draws a shape given by its outer spans: the border with the pen, the inside with the brush.
void draw_shape(DeviceContext& dc, const IntRect& box, int corner_w, int corner_h)
{
    Pen* pen = pen_of(dc);
    Brush* brush = brush_of(dc.state.brush);
    Painter painter(dc);
    if (!painter.active() || is_empty(box)) return;
    int w = pen ? pen_width(dc, *pen) : 0;
    // A wide pen's border is centred on the shape's edge.
    int grow = w > 1 ? (w - 1) / 2 : 0;
    // With w = 3, grow is 1, so a box from 10 to 20 has its outer edge at 9 to 21 and its inside
    // at 12 to 18. With w = 2, grow is 0 and the border lies wholly within the box.
    IntRect outer{box.left - grow, box.top - grow, box.right + grow, box.bottom + grow};
    IntRect inner{outer.left + w, outer.top + w, outer.right - w, outer.bottom - w};
    uint32_t pen_value = pen ? device_value(dc, pen->color) : 0;
    uint32_t brush_value = brush ? device_value(dc, brush->color) : 0;
    // A plain rectangle whose border is the colour of its inside is one fill, as a window's
    // clearing is: drawn at once, and known as one colour when presented. (A wide pen rounds
    // the outer corners.)
    if (corner_w == 0 && corner_h == 0 && grow == 0 && brush &&
        (!pen || pen_value == brush_value)) {
        painter.fill(outer, brush_value);
        return;
    }
    // Corners change with the edges so that the border keeps its thickness: a corner of 8 with w =
    // 3 becomes 10 outside and 4 inside. A plain rectangle gets corners of 2 this way.
    std::vector<Span> outer_spans = rounded_spans(outer, corner_w + 2 * grow, corner_h + 2 * grow);
    std::vector<Span> inner_spans;
    if (!is_empty(inner))
        inner_spans =
            rounded_spans(inner, corner_w + 2 * grow - 2 * w, corner_h + 2 * grow - 2 * w);
    for (int y = outer.top; y < outer.bottom; ++y) {
        Span o = outer_spans[y - outer.top];
        bool has_inner = y >= inner.top && y < inner.bottom;
        // A row above or below the inside gets an empty span at its left end. The first pen fill
        // is then empty and the second covers the whole row.
        Span i = has_inner ? inner_spans[y - inner.top] : Span{o.left, o.left};
        // Insets from both sides can cross in a narrow shape; the span then counts as empty.
        if (i.right < i.left) i.right = i.left;
        if (pen) {
            painter.fill({o.left, y, std::max(o.left, i.left), y + 1}, pen_value);
            painter.fill({std::min(o.right, i.right), y, o.right, y + 1}, pen_value);
        } else if (!has_inner) {
            continue;
        }
        // Starts and ends where the pen parts stop, so no pixel is filled twice.
        if (brush && i.right > i.left) painter.fill({i.left, y, i.right, y + 1}, brush_value);
    }
}

bool pattern_on(int style, int step)
{
    switch (style) {
        case PS_DASH:
        case PS_DASHDOT:
        case PS_DASHDOTDOT:
            // Steps 0 to 17 are drawn and 18 to 23 left out, then it repeats. A step is one pixel
            // along the line's longer direction.
            return step % 24 < 18;
        case PS_DOT:
            return step % 6 < 3;
        default:
            return true;
    }
}

void draw_line(DeviceContext& dc, POINT from, POINT to)
{
    Pen* pen = pen_of(dc);
    if (!pen) return;
    Painter painter(dc);
    if (!painter.active()) return;
    uint32_t value = device_value(dc, pen->color);
    int w = pen_width(dc, *pen);
    int half = (w - 1) / 2;
    int x = from.x, y = from.y;
    // dy is kept negative so that one error term serves both axes. From (0, 0) to (3, 1), dx is 3,
    // dy is -1 and error starts at 2; the loop draws (0, 0), (1, 0) and (2, 1) and stops on
    // reaching (3, 1).
    int dx = std::abs(to.x - x), dy = -std::abs(to.y - y);
    int sx = x < to.x ? 1 : -1, sy = y < to.y ? 1 : -1;
    int error = dx + dy;
    // The last point of a line is not drawn, so that lines drawn one after another meet once.
    for (int step = 0; x != to.x || y != to.y; ++step) {
        if (pattern_on(pen->style, step))
            painter.fill({x - half, y - half, x - half + w, y - half + w}, value);
        // Taken before either move, so that both tests judge the same error; when both pass, the
        // step is diagonal.
        int e2 = 2 * error;
        if (e2 >= dy) {
            error += dy;
            x += sx;
        }
        if (e2 <= dx) {
            error += dx;
            y += sy;
        }
    }
}

IntRect device_rect(const DeviceContext& dc, const RECT& r)
{
    return to_device_rect(dc, r.left, r.top, r.right, r.bottom);
}

}  // namespace

int16_t WINAPI FillRect(HDC handle, const RECT* rect, HBRUSH brush_handle)
{
    DeviceContext* dc = find_dc(handle);
    Brush* brush = find<Brush>(brush_handle, ObjectKind::Brush);
    if (!dc || !rect || !brush) return 0;
    // A hollow brush paints nothing, yet the call counts as a success.
    if (brush->hollow) return 1;
    Painter painter(*dc);
    painter.fill(device_rect(*dc, *rect), device_value(*dc, brush->color));
    return 1;
}

int16_t WINAPI FrameRect(HDC handle, const RECT* rect, HBRUSH brush_handle)
{
    DeviceContext* dc = find_dc(handle);
    Brush* brush = find<Brush>(brush_handle, ObjectKind::Brush);
    if (!dc || !rect || !brush) return 0;
    IntRect r = device_rect(*dc, *rect);
    if (brush->hollow || is_empty(r)) return 1;
    uint32_t value = device_value(*dc, brush->color);
    Painter painter(*dc);
    // The frame is one device pixel thick whatever the mapping mode. The side strips leave out the
    // top and bottom rows, which are already drawn.
    painter.fill({r.left, r.top, r.right, r.top + 1}, value);
    painter.fill({r.left, r.bottom - 1, r.right, r.bottom}, value);
    painter.fill({r.left, r.top + 1, r.left + 1, r.bottom - 1}, value);
    painter.fill({r.right - 1, r.top + 1, r.right, r.bottom - 1}, value);
    return 1;
}

void WINAPI InvertRect(HDC handle, const RECT* rect)
{
    DeviceContext* dc = find_dc(handle);
    if (!dc || !rect) return;
    Painter painter(*dc);
    painter.invert(device_rect(*dc, *rect));
}

BOOL WINAPI Rectangle(HDC handle, int16_t left, int16_t top, int16_t right, int16_t bottom)
{
    DeviceContext* dc = find_dc(handle);
    if (!dc) return FALSE;
    draw_shape(*dc, to_device_rect(*dc, left, top, right, bottom), 0, 0);
    return TRUE;
}

BOOL WINAPI RoundRect(HDC handle, int16_t left, int16_t top, int16_t right, int16_t bottom,
                      int16_t ellipse_width, int16_t ellipse_height)
{
    DeviceContext* dc = find_dc(handle);
    if (!dc) return FALSE;
    draw_shape(*dc, to_device_rect(*dc, left, top, right, bottom),
               device_length_x(*dc, ellipse_width), device_length_y(*dc, ellipse_height));
    return TRUE;
}

BOOL WINAPI Ellipse(HDC handle, int16_t left, int16_t top, int16_t right, int16_t bottom)
{
    DeviceContext* dc = find_dc(handle);
    if (!dc) return FALSE;
    IntRect box = to_device_rect(*dc, left, top, right, bottom);
    // Corners as large as the box leave no straight sides, which makes the rounded rectangle an
    // ellipse.
    draw_shape(*dc, box, box.right - box.left, box.bottom - box.top);
    return TRUE;
}

DWORD WINAPI MoveTo(HDC handle, int16_t x, int16_t y)
{
    DeviceContext* dc = find_dc(handle);
    if (!dc) return 0;
    POINT previous = dc->state.position;
    // Stored in logical units and converted only by LineTo, so a mapping change in between moves
    // the starting point.
    dc->state.position = {x, y};
    return static_cast<DWORD>(MAKELONG(previous.x, previous.y));
}

BOOL WINAPI LineTo(HDC handle, int16_t x, int16_t y)
{
    DeviceContext* dc = find_dc(handle);
    if (!dc) return FALSE;
    POINT from = to_device(*dc, dc->state.position.x, dc->state.position.y);
    draw_line(*dc, from, to_device(*dc, x, y));
    // The position advances even when a null pen or the clipping let nothing be drawn.
    dc->state.position = {x, y};
    return TRUE;
}

COLORREF WINAPI SetPixel(HDC handle, int16_t x, int16_t y, COLORREF color)
{
    DeviceContext* dc = find_dc(handle);
    if (!dc) return static_cast<COLORREF>(-1);
    uint32_t value = device_value(*dc, color);
    POINT p = to_device(*dc, x, y);
    Painter painter(*dc);
    painter.pixel(p.x, p.y, value);
    // Gives the colour the device holds for this value, which may differ from the one asked for,
    // and does so even when the point was clipped away.
    return colorref_of(xrgb_of_value(format_of(*dc), value));
}

COLORREF WINAPI GetPixel(HDC handle, int16_t x, int16_t y)
{
    DeviceContext* dc = find_dc(handle);
    if (!dc || !dc->surface) return static_cast<COLORREF>(-1);
    POINT p = to_device(*dc, x, y);
    // Clip rectangles and surface pixels are in framebuffer coordinates, so the context's origin
    // is added first. A point outside every clip rectangle gives -1.
    int fx = p.x + dc->origin_x, fy = p.y + dc->origin_y;
    for (const IntRect& r : clip_rects(*dc)) {
        if (fx >= r.left && fx < r.right && fy >= r.top && fy < r.bottom)
            return colorref_of(xrgb_of_value(dc->surface->format(), dc->surface->pixel(fx, fy)));
    }
    return static_cast<COLORREF>(-1);
}

BOOL WINAPI PatBlt(HDC handle, int16_t x, int16_t y, int16_t width, int16_t height, DWORD rop)
{
    DeviceContext* dc = find_dc(handle);
    if (!dc) return FALSE;
    // The sums are made as int, so 30000 + 10000 does not wrap at 16 bits. A negative width or
    // height works too, because to_device_rect puts the corners in order.
    IntRect r = to_device_rect(*dc, x, y, x + width, y + height);
    Painter painter(*dc);
    Brush* brush = brush_of(dc->state.brush);
    switch (rop) {
        case PATCOPY:
            // With a null or hollow brush nothing is painted and the call still succeeds.
            if (brush) painter.fill(r, device_value(*dc, brush->color));
            return TRUE;
        case BLACKNESS:
            painter.fill(r, device_value(*dc, RGB(0, 0, 0)));
            return TRUE;
        case WHITENESS:
            painter.fill(r, device_value(*dc, RGB(255, 255, 255)));
            return TRUE;
        case DSTINVERT:
            painter.invert(r);
            return TRUE;
        case PATINVERT:
            if (brush && painter.active() && device_value(*dc, brush->color) != 0) {
                // XOR with the brush: only a black brush leaves the destination as it is, and a
                // white one inverts it; other colours are XORed in as pixel values.
                uint32_t value = device_value(*dc, brush->color);
                for (const IntRect& clip : painter.clip()) {
                    // This writes to the surface directly, so it has to add the origin and clip by
                    // itself, as fill does inside Painter.
                    IntRect fb{r.left + painter.origin_x(), r.top + painter.origin_y(),
                               r.right + painter.origin_x(), r.bottom + painter.origin_y()};
                    IntRect part = intersect(fb, clip);
                    if (!is_empty(part)) {
                        painter.surface()->xor_fill(part, value);
                        // Without this the Painter would not know of the change and would leave it
                        // out of the bounds it reports.
                        painter.touched(part);
                    }
                }
            }
            return TRUE;
        default:
            return FALSE;
    }
}

void WINAPI DrawFocusRect(HDC handle, const RECT* rect)
{
    DeviceContext* dc = find_dc(handle);
    if (!dc || !rect) return;
    IntRect r = device_rect(*dc, *rect);
    if (is_empty(r)) return;
    Painter painter(*dc);
    // Every other pixel of the border is inverted, so drawing it twice takes it away.
    auto dot = [&](int x, int y) {
        // Counted from the rectangle's own corner, so the same rectangle hits the same pixels each
        // time, wherever it lies.
        if ((x - r.left + y - r.top) % 2 == 0) painter.invert({x, y, x + 1, y + 1});
    };
    for (int x = r.left; x < r.right; ++x) {
        dot(x, r.top);
        // In a rectangle one pixel high both edges are the same row, and inverting it twice would
        // make the dots vanish. The check on the right edge below serves one pixel wide rectangles
        // likewise.
        if (r.bottom - 1 > r.top) dot(x, r.bottom - 1);
    }
    // The corner rows are left out because the loop above has already inverted their dots.
    for (int y = r.top + 1; y < r.bottom - 1; ++y) {
        dot(r.left, y);
        if (r.right - 1 > r.left) dot(r.right - 1, y);
    }
}
