// One drawing operation on a device context: device-coordinate fills and pixels clipped to what
// the context may touch; when it ends it records the bounds of the part drawn.
#pragma once

#include <vector>

#include "dc.h"

namespace gdi {

class Painter {
public:
    explicit Painter(DeviceContext& dc);
    // Limited further to a device rectangle (text clipped to its box).
    Painter(DeviceContext& dc, const IntRect& device_limit);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    bool active() const { return m_surface != nullptr && !m_clip.empty(); }
    Surface* surface() const { return m_surface; }
    const std::vector<IntRect>& clip() const { return m_clip; }
    int origin_x() const { return m_origin_x; }
    int origin_y() const { return m_origin_y; }

    void fill(const IntRect& device, uint32_t value);
    void invert(const IntRect& device);
    void pixel(int x, int y, uint32_t value);
    // Records that a framebuffer part was drawn by code that writes pixels itself.
    void touched(const IntRect& drawn);

private:
    Surface* m_surface = nullptr;
    int m_origin_x = 0;
    int m_origin_y = 0;
    std::vector<IntRect> m_clip;
    IntRect m_drawn;                // framebuffer coordinates: the bounds of what was drawn
    std::vector<IntRect> m_pieces;  // the same within each clip rectangle
    bool m_only_filled = true;      // nothing but fill() drew
    void add_drawn(size_t clip_index, const IntRect& r);
};

}  // namespace gdi
