// The pixels of a window surface or a bitmap, in one of the drivers' formats: 32-bit XRGB, or
// one byte per pixel holding a colour index (the 256-colour system palette, the VGA's 16
// hardware colours, or black and white for monochrome bitmaps).
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "fill_coverage.h"
#include "gdi/surface_dc.h"

namespace gdi {

enum class PixelFormat { Xrgb32, Index256, Index16, Mono };

IntRect intersect(const IntRect& a, const IntRect& b);
bool is_empty(const IntRect& r);
IntRect unite(const IntRect& a, const IntRect& b);

class Surface : public Framebuffer {
public:
    Surface(PixelFormat format, int width, int height);
    ~Surface() override;
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    PixelFormat format() const { return m_format; }
    int width() const override { return m_width; }
    int height() const override { return m_height; }
    IntRect bounds() const { return {0, 0, m_width, m_height}; }
    int bytes_per_pixel() const { return m_format == PixelFormat::Xrgb32 ? 4 : 1; }
    size_t pitch() const { return m_pitch; }
    // The value that XOR turns into the complementary colour.
    uint32_t invert_mask() const;

    uint8_t* row(int y) { return m_pixels.data() + static_cast<size_t>(y) * m_pitch; }
    const uint8_t* row(int y) const { return m_pixels.data() + static_cast<size_t>(y) * m_pitch; }
    uint32_t pixel(int x, int y) const;
    void set_pixel(int x, int y, uint32_t value);
    // Fills a part (already clipped to the surface) with a device value, or XORs it in.
    void fill(const IntRect& area, uint32_t value);
    void xor_fill(const IntRect& area, uint32_t value);
    // Records that a part was drawn (clipped to the surface): the dirty part grows.
    void mark_dirty(const IntRect& area);
    // The same for a part drawn by fill alone, which keeps what is known of its colour.
    void mark_filled(const IntRect& area);
    // Records a drawing operation by the bounds of what it drew, in all and within each of its
    // clip rectangles.
    void mark_generation(const IntRect& bounds, const std::vector<IntRect>& pieces);

    void resize(int width, int height) override;
    void to_xrgb(const IntRect& area, uint32_t* out, int pitch) const override;
    DisplayPixels display_pixels() override;
    std::vector<uint8_t> save(const IntRect& area) const override;
    void restore(const IntRect& area, const std::vector<uint8_t>& pixels) override;
    IntRect take_dirty() override;
    std::optional<uint32_t> dirty_colour() const override;
    uint64_t draw_generation(const IntRect& area) const override;

private:
    struct Mark {
        IntRect bounds;
        std::vector<IntRect> pieces;
        uint64_t generation = 0;
    };
    void reset_tiles();
    uint32_t display_colour(uint32_t value) const;
    void mark_tiles(const Mark& mark);
    static bool counts_against(const Mark& mark, const IntRect& area);

    PixelFormat m_format;
    int m_width = 0;
    int m_height = 0;
    size_t m_pitch = 0;
    std::vector<uint8_t> m_pixels;
    IntRect m_dirty;
    FillCoverage m_dirty_fill;
    // An indexed framebuffer's pixels as 0x00RRGGBB (empty until presented), and the part drawn
    // since they were last brought up to date; apart from m_dirty, which USER takes.
    std::vector<uint32_t> m_display;
    IntRect m_unconverted;
    FillCoverage m_unconverted_fill;
    // The latest operations as they drew; older ones are kept as the last generation that drew
    // on each tile of TILE x TILE pixels. An operation counts against an area when what it drew
    // meets the area, or when its bounds enclose the area (it drew around it, under a window
    // that hides it).
    std::deque<Mark> m_recent;
    int m_tiles_across = 0;
    int m_tiles_down = 0;
    std::vector<uint64_t> m_tile_generation;
};

// Marks every framebuffer that create_framebuffer made as changed, after a change of the
// driver's colours changed what their pixels show.
void mark_all_framebuffers_dirty();

}  // namespace gdi
