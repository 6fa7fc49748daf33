// The fraction and the offsets that place an emulated screen on the display, and the
// conversions of points and rectangles both ways.
#include "present/screen_scale.h"

namespace sdl_backend {
namespace {

int floor_div(long long value, long long divisor)
{
    long long quotient = value / divisor;
    if ((value % divisor != 0) && ((value < 0) != (divisor < 0))) {
        --quotient;
    }
    return static_cast<int>(quotient);
}

}  // namespace

ScreenScale::ScreenScale(const backend::Rect& display, backend::Size screen)
{
    m_offset_x = display.x;
    m_offset_y = display.y;
    if (screen.width <= 0 || screen.height <= 0) {
        return;
    }
    // The smaller of the two ratios, so that the whole screen fits.
    if (static_cast<long long>(display.width) * screen.height <=
        static_cast<long long>(display.height) * screen.width) {
        m_numerator = display.width;
        m_denominator = screen.width;
    } else {
        m_numerator = display.height;
        m_denominator = screen.height;
    }
    int shown_width = floor_div(static_cast<long long>(screen.width) * m_numerator, m_denominator);
    int shown_height =
        floor_div(static_cast<long long>(screen.height) * m_numerator, m_denominator);
    m_offset_x += (display.width - shown_width) / 2;
    m_offset_y += (display.height - shown_height) / 2;
}

void ScreenScale::point_to_display(int x, int y, int& display_x, int& display_y) const
{
    display_x = m_offset_x + floor_div(static_cast<long long>(x) * m_numerator, m_denominator);
    display_y = m_offset_y + floor_div(static_cast<long long>(y) * m_numerator, m_denominator);
}

void ScreenScale::pixel_to_display(int x, int y, int& display_x, int& display_y) const
{
    long long denominator = 2LL * m_denominator;
    display_x = m_offset_x + floor_div((2LL * x + 1) * m_numerator, denominator);
    display_y = m_offset_y + floor_div((2LL * y + 1) * m_numerator, denominator);
}

backend::Rect ScreenScale::to_display(const backend::Rect& rect) const
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    point_to_display(rect.x, rect.y, left, top);
    point_to_display(rect.x + rect.width, rect.y + rect.height, right, bottom);
    return {left, top, right - left, bottom - top};
}

int ScreenScale::to_display_length(int length) const
{
    return floor_div(static_cast<long long>(length) * m_numerator, m_denominator);
}

// The screen pixel under the middle of the desktop's pixel: the one a nearest-pixel scaling
// shows there.
void ScreenScale::to_screen(int display_x, int display_y, int& x, int& y) const
{
    long long numerator = 2LL * m_numerator;
    x = floor_div((2LL * (display_x - m_offset_x) + 1) * m_denominator, numerator);
    y = floor_div((2LL * (display_y - m_offset_y) + 1) * m_denominator, numerator);
}

}  // namespace sdl_backend
