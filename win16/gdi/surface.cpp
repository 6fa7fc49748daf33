/*
 * Stores pixels and keeps separate records of what was drawn on them: a dirty rectangle that
 * take_dirty hands over and clears, an unconverted rectangle from which display_pixels refreshes
 * its 32-bit copy, and generation numbers that draw_generation looks up by area. Writing through
 * fill, xor_fill, set_pixel or row does not grow the rectangles; the caller follows with
 * mark_dirty, or with mark_filled when fill alone drew, and calls mark_generation separately. Each
 * surface enters itself in a shared set on construction, through which mark_all_framebuffers_dirty
 * reaches it.
 */
#include "surface.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "dib_kernels.h"
#include "driver.h"

namespace gdi {

namespace {

constexpr int TILE = 8;
// Up to this many operations are tested exactly by draw_generation, which walks them on each call;
// older ones survive only at tile precision.
constexpr size_t RECENT_MARKS = 1024;

// Shared by all surfaces and raised before use, so the first mark is 1 and 0 can stand for an area
// with no recorded drawing.
uint64_t s_generation = 0;

std::unordered_set<Surface*>& all_surfaces()
{
    static std::unordered_set<Surface*> surfaces;
    return surfaces;
}

}  // namespace

IntRect intersect(const IntRect& a, const IntRect& b)
{
    IntRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
    // Right and bottom are exclusive, so spans 0..10 and 10..20 give left 10, right 10 and count
    // as no overlap.
    if (r.right <= r.left || r.bottom <= r.top) return {};
    return r;
}

bool is_empty(const IntRect& r)
{
    return r.right <= r.left || r.bottom <= r.top;
}

IntRect unite(const IntRect& a, const IntRect& b)
{
    // An empty rectangle must not take part: {0,0,0,0} joined with {50,50,60,60} would stretch the
    // result to the origin.
    if (is_empty(a)) return b;
    if (is_empty(b)) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

Surface::Surface(PixelFormat format, int width, int height) : m_format(format)
{
    all_surfaces().insert(this);
    resize(width, height);
}

Surface::~Surface()
{
    all_surfaces().erase(this);
}

uint32_t Surface::invert_mask() const
{
    switch (m_format) {
        case PixelFormat::Xrgb32:
            return 0x00FFFFFF;
        case PixelFormat::Index256:
            return 0xFF;
        case PixelFormat::Index16:
            return 0x0F;
        case PixelFormat::Mono:
            return 0x01;
    }
    return 0;
}

uint32_t Surface::pixel(int x, int y) const
{
    const uint8_t* r = row(y);
    if (m_format == PixelFormat::Xrgb32) {
        uint32_t v;
        std::memcpy(&v, r + static_cast<size_t>(x) * 4, 4);
        return v;
    }
    return r[x];
}

void Surface::set_pixel(int x, int y, uint32_t value)
{
    uint8_t* r = row(y);
    if (m_format == PixelFormat::Xrgb32)
        std::memcpy(r + static_cast<size_t>(x) * 4, &value, 4);
    else
        r[x] = static_cast<uint8_t>(value);
}

void Surface::fill(const IntRect& area, uint32_t value)
{
    m_dirty_fill.filled(area, value, m_dirty);
    m_unconverted_fill.filled(area, value, m_unconverted);
    for (int y = area.top; y < area.bottom; ++y) {
        if (m_format == PixelFormat::Xrgb32) {
            auto* p = reinterpret_cast<uint32_t*>(row(y)) + area.left;
            std::fill(p, p + (area.right - area.left), value);
        } else {
            std::memset(row(y) + area.left, static_cast<int>(value & 0xFF),
                        static_cast<size_t>(area.right - area.left));
        }
    }
}

void Surface::xor_fill(const IntRect& area, uint32_t value)
{
    for (int y = area.top; y < area.bottom; ++y) {
        if (m_format == PixelFormat::Xrgb32) {
            auto* p = reinterpret_cast<uint32_t*>(row(y));
            for (int x = area.left; x < area.right; ++x) p[x] ^= value;
        } else {
            uint8_t* p = row(y);
            for (int x = area.left; x < area.right; ++x) p[x] = static_cast<uint8_t>(p[x] ^ value);
        }
    }
}

void Surface::mark_dirty(const IntRect& area)
{
    // A mark wholly outside the surface must return here, before the known fill colour is
    // discarded for a drawing that changed nothing.
    if (is_empty(intersect(area, bounds()))) return;
    m_dirty_fill.drawn_otherwise();
    m_unconverted_fill.drawn_otherwise();
    mark_filled(area);
}

void Surface::mark_filled(const IntRect& area)
{
    IntRect drawn = intersect(area, bounds());
    m_dirty = unite(m_dirty, drawn);
    m_unconverted = unite(m_unconverted, drawn);
}

void Surface::mark_generation(const IntRect& drawn, const std::vector<IntRect>& pieces)
{
    IntRect r = intersect(drawn, bounds());
    if (is_empty(r)) return;
    Mark mark{r, {}, ++s_generation};
    for (const IntRect& piece : pieces)
        if (!is_empty(piece)) mark.pieces.push_back(piece);
    m_recent.push_back(std::move(mark));
    if (m_recent.size() > RECENT_MARKS) {
        // The oldest mark moves into the tiles before it is dropped. Marks leave in rising
        // generation order, so mark_tiles can overwrite a tile's number without comparing.
        mark_tiles(m_recent.front());
        m_recent.pop_front();
    }
}

// With bounds 0..100 both ways and one piece 0..10, an area 50..60 counts because the bounds
// enclose it, while an area 90..110 does not: it is neither enclosed nor met by the piece.
bool Surface::counts_against(const Mark& mark, const IntRect& area)
{
    const IntRect& b = mark.bounds;
    if (b.left <= area.left && b.top <= area.top && b.right >= area.right &&
        b.bottom >= area.bottom)
        return true;
    return std::any_of(mark.pieces.begin(), mark.pieces.end(),
                       [&](const IntRect& piece) { return !is_empty(intersect(piece, area)); });
}

void Surface::mark_tiles(const Mark& mark)
{
    const IntRect& r = mark.bounds;
    // The last pixel is right - 1: a right edge of 16 ends in tile 15 / 8 = 1, not 2.
    // mark_generation stores no empty bounds, so the loop covers at least one tile.
    for (int ty = r.top / TILE; ty <= (r.bottom - 1) / TILE; ++ty)
        for (int tx = r.left / TILE; tx <= (r.right - 1) / TILE; ++tx)
            m_tile_generation[static_cast<size_t>(ty) * m_tiles_across + tx] = mark.generation;
}

void Surface::resize(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    size_t pitch = static_cast<size_t>(width) * bytes_per_pixel();
    std::vector<uint8_t> pixels(pitch * static_cast<size_t>(height));
    size_t keep = std::min(pitch, m_pitch);
    // row still works with the old pitch and buffer here, so the copy comes before the members are
    // replaced. The overlapping top-left part survives and newly gained pixels are zero.
    for (int y = 0; y < std::min(height, m_height); ++y)
        std::memcpy(pixels.data() + y * pitch, row(y), keep);
    m_pixels = std::move(pixels);
    m_pitch = pitch;
    m_width = width;
    m_height = height;
    reset_tiles();
    m_dirty = bounds();
    m_unconverted = bounds();
    m_dirty_fill.drawn_otherwise();
    m_unconverted_fill.drawn_otherwise();
}

void Surface::reset_tiles()
{
    // Rounds up so that a partial tile at the edge has an entry: width 20 gives (20 + 7) / 8 = 3.
    m_tiles_across = (m_width + TILE - 1) / TILE;
    m_tiles_down = (m_height + TILE - 1) / TILE;
    m_tile_generation.assign(static_cast<size_t>(m_tiles_across) * m_tiles_down, 0);
    // Marks clipped to the former size could index past the new tile array.
    m_recent.clear();
}

// pitch counts 32-bit elements, not bytes. Parts of the area outside the surface leave out
// untouched: an area starting at (-5, -2) skips two rows and five pixels first.
void Surface::to_xrgb(const IntRect& area, uint32_t* out, int pitch) const
{
    IntRect r = intersect(area, bounds());
    if (is_empty(r)) return;
    // Rows of out correspond to the rows of the area as asked, not of its clipped part.
    out += static_cast<size_t>(r.top - area.top) * pitch + (r.left - area.left);
    int count = r.right - r.left;
    if (m_format == PixelFormat::Xrgb32) {
        for (int y = r.top; y < r.bottom; ++y, out += pitch)
            std::memcpy(out, row(y) + static_cast<size_t>(r.left) * 4,
                        static_cast<size_t>(count) * 4);
        return;
    }
    const uint32_t* table = presentation_table(m_format);
    for (int y = r.top; y < r.bottom; ++y, out += pitch)
        lookup8_to32(row(y) + r.left, count, table, out);
}

DisplayPixels Surface::display_pixels()
{
    if (m_format == PixelFormat::Xrgb32)
        return {reinterpret_cast<const uint32_t*>(m_pixels.data()), m_width};
    size_t count = static_cast<size_t>(m_width) * static_cast<size_t>(m_height);
    if (m_display.size() != count) {
        m_display.resize(count);
        m_unconverted = bounds();
    }
    const IntRect& r = m_unconverted;
    std::optional<uint32_t> one_value = m_unconverted_fill.value_over(r);
    if (!is_empty(r) && one_value) {
        uint32_t colour = display_colour(*one_value);
        for (int y = r.top; y < r.bottom; ++y) {
            uint32_t* out = m_display.data() + static_cast<size_t>(y) * m_width;
            std::fill(out + r.left, out + r.right, colour);
        }
    } else if (!is_empty(r)) {
        const uint32_t* table = presentation_table(m_format);
        for (int y = r.top; y < r.bottom; ++y)
            lookup8_to32(row(y) + r.left, r.right - r.left, table,
                         m_display.data() + static_cast<size_t>(y) * m_width + r.left);
    }
    // r refers to m_unconverted, so clearing it has to wait until the conversion is done.
    m_unconverted = {};
    m_unconverted_fill.restart();
    return {m_display.data(), m_width};
}

std::vector<uint8_t> Surface::save(const IntRect& area) const
{
    IntRect r = intersect(area, bounds());
    std::vector<uint8_t> pixels;
    if (is_empty(r)) return pixels;
    size_t bytes = static_cast<size_t>(r.right - r.left) * bytes_per_pixel();
    pixels.resize(bytes * static_cast<size_t>(r.bottom - r.top));
    for (int y = r.top; y < r.bottom; ++y)
        std::memcpy(pixels.data() + (y - r.top) * bytes, row(y) + r.left * bytes_per_pixel(),
                    bytes);
    return pixels;
}

void Surface::restore(const IntRect& area, const std::vector<uint8_t>& pixels)
{
    IntRect r = intersect(area, bounds());
    if (is_empty(r)) return;
    size_t bytes = static_cast<size_t>(r.right - r.left) * bytes_per_pixel();
    // The buffer length must match the area as clipped now; if a resize since the save altered
    // that length, the pixels are refused and nothing changes.
    if (pixels.size() != bytes * static_cast<size_t>(r.bottom - r.top)) return;
    for (int y = r.top; y < r.bottom; ++y)
        std::memcpy(row(y) + r.left * bytes_per_pixel(), pixels.data() + (y - r.top) * bytes,
                    bytes);
    mark_dirty(r);
}

// Ask dirty_colour before this call: afterwards the rectangle is empty and dirty_colour returns
// nothing.
IntRect Surface::take_dirty()
{
    IntRect dirty = m_dirty;
    m_dirty = {};
    m_dirty_fill.restart();
    return dirty;
}

std::optional<uint32_t> Surface::dirty_colour() const
{
    std::optional<uint32_t> value = m_dirty_fill.value_over(m_dirty);
    if (!value || is_empty(m_dirty)) return std::nullopt;
    return display_colour(*value);
}

uint32_t Surface::display_colour(uint32_t value) const
{
    if (m_format == PixelFormat::Xrgb32) return value & 0x00FFFFFF;
    return presentation_table(m_format)[value & 0xFF];
}

uint64_t Surface::draw_generation(const IntRect& area) const
{
    IntRect r = intersect(area, bounds());
    uint64_t latest = 0;
    if (is_empty(r)) return latest;
    for (int ty = r.top / TILE; ty <= (r.bottom - 1) / TILE; ++ty)
        for (int tx = r.left / TILE; tx <= (r.right - 1) / TILE; ++tx)
            latest =
                std::max(latest, m_tile_generation[static_cast<size_t>(ty) * m_tiles_across + tx]);
    // The tiles can report drawing that touched only other pixels of the same tile; recent marks
    // are tested against the area itself.
    for (const Mark& mark : m_recent)
        if (mark.generation > latest && counts_against(mark, r)) latest = mark.generation;
    return latest;
}

void mark_all_framebuffers_dirty()
{
    // Whole bounds also make display_pixels convert all indexed pixels again, which picks up the
    // changed colour table.
    for (Surface* surface : all_surfaces()) surface->mark_dirty(surface->bounds());
}

std::unique_ptr<Framebuffer> create_framebuffer(int width, int height)
{
    return std::make_unique<Surface>(screen_format(), width, height);
}

}  // namespace gdi
