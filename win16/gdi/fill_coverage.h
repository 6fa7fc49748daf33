// Whether everything drawn on a framebuffer since some moment was one solid colour over one
// rectangle, as after clearing a window: a part that is all one colour can be presented as a
// fill, without reading its pixels.
#pragma once

#include <cstdint>
#include <optional>

#include "gdi/surface_dc.h"

namespace gdi {

class FillCoverage {
public:
    // Everything drawn from now on is looked at afresh.
    void restart() { *this = FillCoverage{}; }
    // A part (clipped to the framebuffer) was set to one device value; marked is what was
    // recorded as drawn since the restart, before this.
    void filled(const IntRect& area, uint32_t value, const IntRect& marked);
    // A part was drawn some other way, or the colours it shows changed.
    void drawn_otherwise() { m_one_fill = false; }
    // The device value of every pixel drawn, when all of them lie in one rectangle of that
    // value that holds the part asked about; empty otherwise.
    std::optional<uint32_t> value_over(const IntRect& drawn) const;

private:
    bool m_one_fill = true;
    IntRect m_area;  // the rectangle of one value, while there is one
    uint32_t m_value = 0;
    IntRect m_filled;  // the bounds of every fill since the restart
};

}  // namespace gdi
