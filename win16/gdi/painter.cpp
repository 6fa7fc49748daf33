#include "painter.h"

namespace gdi {

Painter::Painter(DeviceContext& dc)
    : m_surface(dc.surface), m_origin_x(dc.origin_x), m_origin_y(dc.origin_y),
      m_clip(clip_rects(dc))
{
}

Painter::Painter(DeviceContext& dc, const IntRect& device_limit)
    : m_surface(dc.surface), m_origin_x(dc.origin_x), m_origin_y(dc.origin_y),
      m_clip(clip_rects(dc, device_limit))
{
}

Painter::~Painter()
{
    if (!m_surface)
        return;
    m_surface->mark_generation(m_extent);
    m_surface->mark_dirty(m_drawn);
}

void Painter::fill(const IntRect& device, uint32_t value)
{
    IntRect area{device.left + m_origin_x, device.top + m_origin_y, device.right + m_origin_x,
                 device.bottom + m_origin_y};
    if (!m_surface || is_empty(area))
        return;
    m_extent = unite(m_extent, area);
    for (const IntRect& clip : m_clip) {
        IntRect r = intersect(area, clip);
        if (is_empty(r))
            continue;
        m_surface->fill(r, value);
        m_drawn = unite(m_drawn, r);
    }
}

void Painter::invert(const IntRect& device)
{
    IntRect area{device.left + m_origin_x, device.top + m_origin_y, device.right + m_origin_x,
                 device.bottom + m_origin_y};
    if (!m_surface || is_empty(area))
        return;
    m_extent = unite(m_extent, area);
    for (const IntRect& clip : m_clip) {
        IntRect r = intersect(area, clip);
        if (is_empty(r))
            continue;
        m_surface->xor_fill(r, m_surface->invert_mask());
        m_drawn = unite(m_drawn, r);
    }
}

void Painter::pixel(int x, int y, uint32_t value)
{
    fill({x, y, x + 1, y + 1}, value);
}

void Painter::touched(const IntRect& framebuffer_area, const IntRect& drawn)
{
    m_extent = unite(m_extent, framebuffer_area);
    m_drawn = unite(m_drawn, drawn);
}

}  // namespace gdi
