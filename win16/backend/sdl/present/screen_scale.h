// Where the platform's screen stands on the display: an emulated screen smaller than the
// display is scaled up with square pixels and centred, with black bars beside it.
#pragma once

#include <backend/backend.h>

namespace sdl_backend {

class ScreenScale {
public:
    ScreenScale() = default;
    // display: the first monitor's place on the desktop; screen: the platform's screen size.
    ScreenScale(const backend::Rect& display, backend::Size screen);

    backend::Rect to_display(const backend::Rect& rect) const;
    // A point of the desktop as screen coordinates; points beside the screen stay outside it.
    void to_screen(int display_x, int display_y, int& x, int& y) const;
    // The top left corner of a screen pixel on the desktop.
    void point_to_display(int x, int y, int& display_x, int& display_y) const;
    // The middle of a screen pixel on the desktop, which to_screen brings back to that pixel.
    void pixel_to_display(int x, int y, int& display_x, int& display_y) const;

    // A length on the screen as a length on the desktop.
    int to_display_length(int length) const;

    bool identity() const
    {
        return m_numerator == m_denominator && m_offset_x == 0 && m_offset_y == 0;
    }

private:
    // The scale is the fraction m_numerator / m_denominator, so that whole screens map exactly.
    int m_numerator = 1;
    int m_denominator = 1;
    int m_offset_x = 0;
    int m_offset_y = 0;
};

}  // namespace sdl_backend
