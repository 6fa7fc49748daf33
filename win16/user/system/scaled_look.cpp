// Lengths, lines and art of the look at the screen's dots per inch.
#include "system/scaled_look.h"

#include <algorithm>

#include "gdi/surface_dc.h"

namespace user {

int16_t scaled(int length)
{
    const int dpi = gdi::screen_dpi();
    const int grown =
        (length * dpi + (length >= 0 ? 1 : -1) * gdi::STANDARD_DPI / 2) / gdi::STANDARD_DPI;
    if (length > 0) return static_cast<int16_t>(std::max(grown, 1));
    return static_cast<int16_t>(grown);
}

int16_t line_width()
{
    return scaled(1);
}

int art_factor()
{
    return std::max(1, (gdi::screen_dpi() + gdi::STANDARD_DPI / 2) / gdi::STANDARD_DPI);
}

}  // namespace user
