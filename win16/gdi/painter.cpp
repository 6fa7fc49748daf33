/*
 * Takes the surface, origin and clip rectangles from a device context at construction and tells
 * the surface what was drawn on destruction. fill and invert shift a device rectangle into
 * framebuffer coordinates, cut it by each clip rectangle and record the parts through add_drawn.
 * touched only records, for pixels written elsewhere. Origin or clip changes made to the context
 * later do not reach a Painter that already exists.
 */
#include "painter.h"

namespace gdi {

Painter::Painter(DeviceContext& dc)
    : m_surface(dc.surface),
      m_origin_x(dc.origin_x),
      m_origin_y(dc.origin_y),
      m_clip(clip_rects(dc)),
      m_pieces(m_clip.size())
{
}

Painter::Painter(DeviceContext& dc, const IntRect& device_limit)
    : m_surface(dc.surface),
      m_origin_x(dc.origin_x),
      m_origin_y(dc.origin_y),
      m_clip(clip_rects(dc, device_limit)),
      m_pieces(m_clip.size())
{
}

Painter::~Painter()
{
    if (!m_surface) return;
    m_surface->mark_generation(m_drawn, m_pieces);
    // One invert or touched call is enough to have the whole operation marked dirty instead of
    // filled.
    if (m_only_filled)
        m_surface->mark_filled(m_drawn);
    else
        m_surface->mark_dirty(m_drawn);
}

void Painter::fill(const IntRect& device, uint32_t value)
{
    IntRect area{device.left + m_origin_x, device.top + m_origin_y, device.right + m_origin_x,
                 device.bottom + m_origin_y};
    if (!m_surface || is_empty(area)) return;
    for (size_t i = 0; i < m_clip.size(); ++i) {
        IntRect r = intersect(area, m_clip[i]);
        if (is_empty(r)) continue;
        m_surface->fill(r, value);
        add_drawn(i, r);
    }
}

void Painter::invert(const IntRect& device)
{
    IntRect area{device.left + m_origin_x, device.top + m_origin_y, device.right + m_origin_x,
                 device.bottom + m_origin_y};
    if (!m_surface || is_empty(area)) return;
    for (size_t i = 0; i < m_clip.size(); ++i) {
        IntRect r = intersect(area, m_clip[i]);
        if (is_empty(r)) continue;
        m_surface->xor_fill(r, m_surface->invert_mask());
        add_drawn(i, r);
        m_only_filled = false;
    }
}

void Painter::pixel(int x, int y, uint32_t value)
{
    fill({x, y, x + 1, y + 1}, value);
}

void Painter::touched(const IntRect& drawn)
{
    // The rectangle is already in framebuffer coordinates, so no origin is added here.
    for (size_t i = 0; i < m_clip.size(); ++i) {
        IntRect r = intersect(drawn, m_clip[i]);
        if (!is_empty(r)) add_drawn(i, r);
    }
    m_only_filled = false;
}

void Painter::add_drawn(size_t clip_index, const IntRect& r)
{
    m_drawn = unite(m_drawn, r);
    m_pieces[clip_index] = unite(m_pieces[clip_index], r);
}

}  // namespace gdi
