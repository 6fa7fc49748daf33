/*
 * Converts between logical and device coordinates through a context's window and viewport origins
 * and extents. The mapping mode decides the extents: fixed modes set them outright, and the two
 * scalable modes accept them from the caller. The conversions read only the stored origins and
 * extents, not the mode, so each change of mode or extent must leave those fields consistent.
 */
#include "mapping.h"

#include <algorithm>
#include <cstdlib>

namespace gdi {

namespace {

// Pixels per inch of every driver, for the metric and English mapping modes.
constexpr int PIXELS_PER_INCH = 96;

// a * b / c rounded to the nearest, halves away from zero.
int mul_div(int a, int b, int c)
{
    // A zero extent maps everything onto the origin instead of dividing by zero.
    if (c == 0) return 0;
    long long product = static_cast<long long>(a) * b;
    bool negative = (product < 0) != (c < 0);
    // Rounds the magnitude and puts the sign back afterwards, so that both directions round alike:
    // 5 * 3 / 2 gives (15 + 1) / 2 = 8, and -5 * 3 / 2 gives -8.
    long long magnitude = (std::llabs(product) + std::llabs(c) / 2) / std::llabs(c);
    return static_cast<int>(negative ? -magnitude : magnitude);
}

// Logical units per inch of the fixed modes.
int units_per_inch(int mode)
{
    switch (mode) {
        case MM_LOMETRIC:
            return 254;
        case MM_HIMETRIC:
            return 2540;
        case MM_LOENGLISH:
            return 100;
        case MM_HIENGLISH:
            return 1000;
        case MM_TWIPS:
            return 1440;
        default:
            return 0;
    }
}

// MM_TEXT has no units per inch and gets one pixel per unit. The others get a negative y extent so
// that y grows upwards: in MM_LOENGLISH, y = 100 becomes 100 * -96 / 100 = -96.
void set_fixed_extents(Mapping& m, int mode)
{
    int units = units_per_inch(mode);
    if (units == 0) {
        m.window_ext = {1, 1};
        m.viewport_ext = {1, 1};
        return;
    }
    m.window_ext = {static_cast<int16_t>(units), static_cast<int16_t>(units)};
    m.viewport_ext = {PIXELS_PER_INCH, -PIXELS_PER_INCH};
}

// Isotropic mode keeps one unit the same length along both axes: the viewport extent that would
// stretch more is shrunk to the other's scale.
void fix_isotropic(Mapping& m)
{
    if (m.mode != MM_ISOTROPIC || m.window_ext.cx == 0 || m.window_ext.cy == 0) return;
    long long wx = std::llabs(m.window_ext.cx), wy = std::llabs(m.window_ext.cy);
    long long vx = std::llabs(m.viewport_ext.cx), vy = std::llabs(m.viewport_ext.cy);
    // Compares vx / wx with vy / wy by cross-multiplying, which avoids fractions. A 100 by 100
    // window on a 200 by 100 viewport takes the other branch and shrinks cx to 100. Signs are
    // kept, so axis directions survive.
    if (vx * wy < vy * wx) {
        long long y = vx * wy / wx;
        m.viewport_ext.cy = static_cast<int16_t>(m.viewport_ext.cy < 0 ? -y : y);
    } else {
        long long x = vy * wx / wy;
        m.viewport_ext.cx = static_cast<int16_t>(m.viewport_ext.cx < 0 ? -x : x);
    }
}

// x goes in the low word and y in the high word.
DWORD pack(int x, int y)
{
    return static_cast<DWORD>(MAKELONG(static_cast<int16_t>(x), static_cast<int16_t>(y)));
}

}  // namespace

// Window origin off, scale, viewport origin on: with window origin 10, extents 100 to 96 and
// viewport origin 5, x = 110 gives 96 + 5 = 101. The result is cut to 16 bits.
POINT to_device(const DeviceContext& dc, int x, int y)
{
    const Mapping& m = dc.state.mapping;
    int dx = mul_div(x - m.window_org.x, m.viewport_ext.cx, m.window_ext.cx) + m.viewport_org.x;
    int dy = mul_div(y - m.window_org.y, m.viewport_ext.cy, m.window_ext.cy) + m.viewport_org.y;
    return {static_cast<int16_t>(dx), static_cast<int16_t>(dy)};
}

// The inverse of to_device up to rounding: in MM_LOMETRIC, x = 1 maps to pixel 0, which maps back
// to 0.
POINT to_logical(const DeviceContext& dc, int x, int y)
{
    const Mapping& m = dc.state.mapping;
    int lx = mul_div(x - m.viewport_org.x, m.window_ext.cx, m.viewport_ext.cx) + m.window_org.x;
    int ly = mul_div(y - m.viewport_org.y, m.window_ext.cy, m.viewport_ext.cy) + m.window_org.y;
    return {static_cast<int16_t>(lx), static_cast<int16_t>(ly)};
}

// Sorts the edges after mapping, since a negative extent swaps them and callers need left <= right
// and top <= bottom.
IntRect to_device_rect(const DeviceContext& dc, int left, int top, int right, int bottom)
{
    POINT a = to_device(dc, left, top);
    POINT b = to_device(dc, right, bottom);
    return {std::min<int>(a.x, b.x), std::min<int>(a.y, b.y), std::max<int>(a.x, b.x),
            std::max<int>(a.y, b.y)};
}

// Lengths ignore the origins and come out non-negative even when the axis is flipped.
int device_length_x(const DeviceContext& dc, int length)
{
    const Mapping& m = dc.state.mapping;
    return std::abs(mul_div(length, m.viewport_ext.cx, m.window_ext.cx));
}

int device_length_y(const DeviceContext& dc, int length)
{
    const Mapping& m = dc.state.mapping;
    return std::abs(mul_div(length, m.viewport_ext.cy, m.window_ext.cy));
}

}  // namespace gdi

using namespace gdi;

int16_t WINAPI SetMapMode(HDC handle, int16_t mode)
{
    DeviceContext* dc = find_dc(handle);
    if (!dc || mode < MM_TEXT || mode > MM_ANISOTROPIC) return 0;
    Mapping& m = dc->state.mapping;
    int previous = m.mode;
    // Isotropic mode starts from the MM_LOMETRIC extents, while anisotropic mode keeps whatever
    // the previous mode left.
    if (mode == MM_ISOTROPIC)
        set_fixed_extents(m, MM_LOMETRIC);
    else if (mode != MM_ANISOTROPIC)
        set_fixed_extents(m, mode);
    // Must precede fix_isotropic, which acts only when the stored mode is isotropic.
    m.mode = mode;
    fix_isotropic(m);
    return static_cast<int16_t>(previous);
}

int16_t WINAPI GetMapMode(HDC handle)
{
    DeviceContext* dc = find_dc(handle);
    return dc ? static_cast<int16_t>(dc->state.mapping.mode) : 0;
}

BOOL WINAPI DPtoLP(HDC handle, POINT* points, int16_t count)
{
    DeviceContext* dc = find_dc(handle);
    // A null array is accepted when there is nothing to convert, and the call then succeeds.
    if (!dc || (!points && count > 0)) return FALSE;
    for (int i = 0; i < count; ++i) points[i] = to_logical(*dc, points[i].x, points[i].y);
    return TRUE;
}

BOOL WINAPI LPtoDP(HDC handle, POINT* points, int16_t count)
{
    DeviceContext* dc = find_dc(handle);
    if (!dc || (!points && count > 0)) return FALSE;
    for (int i = 0; i < count; ++i) points[i] = to_device(*dc, points[i].x, points[i].y);
    return TRUE;
}

namespace {

// Sets one of a context's origins; the result is the origin it replaces, packed.
DWORD replace_origin(HDC handle, POINT Mapping::*origin, int16_t x, int16_t y)
{
    DeviceContext* dc = find_dc(handle);
    if (!dc) return 0;
    // The member pointer selects the window or viewport origin, so both setters share this code.
    POINT& org = dc->state.mapping.*origin;
    DWORD previous = pack(org.x, org.y);
    org = {x, y};
    return previous;
}

// Sets one of a context's extents; the result is the extent it replaces, packed. Only the
// scalable modes take extents; the others keep theirs.
DWORD replace_extent(HDC handle, SIZE Mapping::*extent, int16_t x, int16_t y)
{
    DeviceContext* dc = find_dc(handle);
    if (!dc) return 0;
    Mapping& m = dc->state.mapping;
    SIZE& ext = m.*extent;
    DWORD previous = pack(ext.cx, ext.cy);
    // Zero extents are refused here because the conversions divide by them; the caller still gets
    // the current extent.
    if ((m.mode != MM_ISOTROPIC && m.mode != MM_ANISOTROPIC) || x == 0 || y == 0) return previous;
    ext = {x, y};
    // Refitting only shrinks the stored viewport, so order matters in isotropic mode. Window
    // (100,50) then viewport (200,100) keeps 200 by 100; the reverse order, starting from a 254 by
    // 254 window, ends at 100 by 50.
    fix_isotropic(m);
    return previous;
}

}  // namespace

DWORD WINAPI SetWindowOrg(HDC handle, int16_t x, int16_t y)
{
    return replace_origin(handle, &Mapping::window_org, x, y);
}

DWORD WINAPI SetViewportOrg(HDC handle, int16_t x, int16_t y)
{
    return replace_origin(handle, &Mapping::viewport_org, x, y);
}

DWORD WINAPI SetWindowExt(HDC handle, int16_t x, int16_t y)
{
    return replace_extent(handle, &Mapping::window_ext, x, y);
}

DWORD WINAPI SetViewportExt(HDC handle, int16_t x, int16_t y)
{
    return replace_extent(handle, &Mapping::viewport_ext, x, y);
}
