/*
 * Tracks whether the drawing since a restart still amounts to one rectangle of one value, which
 * value_over hands out for parts inside it.
 */
#include "fill_coverage.h"

#include "surface.h"

namespace gdi {

namespace {

bool contains(const IntRect& outer, const IntRect& inner)
{
    return is_empty(inner) || (outer.left <= inner.left && outer.top <= inner.top &&
                               outer.right >= inner.right && outer.bottom >= inner.bottom);
}

}  // namespace

void FillCoverage::filled(const IntRect& area, uint32_t value, const IntRect& marked)
{
    if (is_empty(area)) return;
    IntRect before = unite(marked, m_filled);
    m_filled = unite(m_filled, area);
    // A fill over everything drawn before leaves nothing but its own colour.
    if (contains(area, before)) {
        m_one_fill = true;
        m_area = area;
        m_value = value;
    } else if (value != m_value || !contains(m_area, area)) {
        // White over (0,0)-(100,100), then white over (10,10)-(20,20), keeps the claim; grey
        // there, or white reaching to x 120, ends it until some fill covers everything drawn.
        m_one_fill = false;
    }
}

std::optional<uint32_t> FillCoverage::value_over(const IntRect& drawn) const
{
    if (!m_one_fill || is_empty(m_area) || !contains(m_area, drawn)) return std::nullopt;
    return m_value;
}

}  // namespace gdi
