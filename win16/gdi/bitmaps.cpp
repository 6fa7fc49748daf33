// Device-dependent bitmaps and the copies between device contexts: BitBlt and StretchBlt.
#include <algorithm>
#include <cstring>
#include <vector>

#include "colors.h"
#include "driver.h"
#include "mapping.h"
#include "painter.h"

using namespace gdi;
namespace {

struct FormatBits {
    int planes;
    int bits_pixel;
};

FormatBits bits_of(PixelFormat format)
{
    switch (format) {
        case PixelFormat::Xrgb32:
            return {1, 32};
        case PixelFormat::Index256:
            return {1, 8};
        case PixelFormat::Index16:
            return {4, 1};
        case PixelFormat::Mono:
            return {1, 1};
    }
    return {1, 1};
}

bool uses_source(DWORD rop)
{
    return rop == SRCCOPY || rop == SRCPAINT || rop == SRCAND || rop == SRCINVERT ||
           rop == NOTSRCCOPY;
}

uint32_t apply_rop(DWORD rop, uint32_t dest, uint32_t src, uint32_t mask)
{
    switch (rop) {
        case SRCPAINT:
            return dest | src;
        case SRCAND:
            return dest & src;
        case SRCINVERT:
            return dest ^ src;
        case NOTSRCCOPY:
            return ~src & mask;
        default:
            return src;
    }
}

// Turns source pixel values into destination ones: monochrome sources take the destination's
// text and background colours, monochrome destinations take white where the source shows its
// background colour, and the rest goes through the colours themselves.
class PixelMap {
public:
    PixelMap(const DeviceContext& dest, const DeviceContext& src)
        : m_src_format(src.surface->format()), m_dest_format(dest.surface->format())
    {
        m_identity = m_src_format == m_dest_format;
        if (m_identity) return;
        if (m_src_format == PixelFormat::Mono) {
            m_table[0] = device_value(dest, dest.state.text_color);
            m_table[1] = device_value(dest, dest.state.bk_color);
        } else if (m_dest_format == PixelFormat::Mono) {
            m_src_background = device_value(src, src.state.bk_color);
        } else if (m_src_format != PixelFormat::Xrgb32) {
            const uint32_t* colors = presentation_table(m_src_format);
            for (int i = 0; i < 256; ++i) m_table[i] = picture_value(dest, colors[i]);
        }
        m_dest = &dest;
    }

    uint32_t operator()(uint32_t value) const
    {
        if (m_identity) return value;
        if (m_dest_format == PixelFormat::Mono && m_src_format != PixelFormat::Mono)
            return value == m_src_background ? 1 : 0;
        if (m_src_format == PixelFormat::Xrgb32) return picture_value(*m_dest, value);
        return m_table[value & 0xFF];
    }

    bool identity() const { return m_identity; }

private:
    PixelFormat m_src_format;
    PixelFormat m_dest_format;
    bool m_identity = false;
    uint32_t m_table[256] = {};
    uint32_t m_src_background = 0;
    const DeviceContext* m_dest = nullptr;
};

// Where a copy reads and writes, in framebuffer coordinates: the destination rectangle, the
// source rectangle and the part of the source that lies inside its surface.
struct BlitPlace {
    IntRect to;
    IntRect from;
    IntRect readable;
    bool mirror_x = false;
    bool mirror_y = false;

    int to_width() const { return to.right - to.left; }
    int to_height() const { return to.bottom - to.top; }
    int from_width() const { return from.right - from.left; }
    int from_height() const { return from.bottom - from.top; }

    // The source row and column that a destination pixel takes, scaling by the nearest pixel.
    int source_y(int y) const
    {
        int row = y - to.top;
        if (mirror_y) row = to_height() - 1 - row;
        return from.top +
               static_cast<int>(static_cast<long long>(row) * from_height() / to_height());
    }
    int source_x(int x) const
    {
        int col = x - to.left;
        if (mirror_x) col = to_width() - 1 - col;
        return from.left +
               static_cast<int>(static_cast<long long>(col) * from_width() / to_width());
    }
};

// One destination row of a copy of the same size, format and orientation: bytes moved as they are.
void copy_plain_row(Surface& out, const Surface& source, const BlitPlace& place, int y, int sy,
                    const IntRect& part, IntRect& drawn)
{
    int x0 = std::max(part.left, place.readable.left - place.from.left + place.to.left);
    int x1 = std::min(part.right, place.readable.right - place.from.left + place.to.left);
    if (x0 >= x1) return;
    int bpp = out.bytes_per_pixel();
    std::memmove(out.row(y) + static_cast<size_t>(x0) * bpp,
                 source.row(sy) + static_cast<size_t>(x0 - place.to.left + place.from.left) * bpp,
                 static_cast<size_t>(x1 - x0) * bpp);
    drawn = unite(drawn, {x0, y, x1, y + 1});
}

// One destination row of any other copy: each pixel scaled, mapped between formats and combined
// with the destination by the raster operation.
void copy_mapped_row(Surface& out, const Surface& source, const BlitPlace& place, int y, int sy,
                     const IntRect& part, const PixelMap& map, DWORD rop, IntRect& drawn)
{
    const uint32_t mask = out.invert_mask();
    for (int x = part.left; x < part.right; ++x) {
        int sx = place.source_x(x);
        if (sx < place.readable.left || sx >= place.readable.right) continue;
        uint32_t value = map(source.pixel(sx, sy));
        out.set_pixel(x, y, apply_rop(rop, out.pixel(x, y), value, mask));
        drawn = unite(drawn, {x, y, x + 1, y + 1});
    }
}

// Copies a source rectangle (device coordinates of src) onto a destination one (of dest),
// scaling by the nearest pixel; a negative size in either mirrors that axis.
bool blit(DeviceContext& dest, IntRect to, bool mirror_x, bool mirror_y, DeviceContext& src,
          IntRect from, DWORD rop)
{
    if (!src.surface) return false;
    Painter painter(dest);
    if (!painter.active() || is_empty(to) || is_empty(from)) return true;
    Surface& out = *painter.surface();
    const Surface& in = *src.surface;
    PixelMap map(dest, src);
    BlitPlace place;
    place.to = {to.left + dest.origin_x, to.top + dest.origin_y, to.right + dest.origin_x,
                to.bottom + dest.origin_y};
    place.from = {from.left + src.origin_x, from.top + src.origin_y, from.right + src.origin_x,
                  from.bottom + src.origin_y};
    place.readable = intersect(place.from, in.bounds());
    place.mirror_x = mirror_x;
    place.mirror_y = mirror_y;
    // The source may be the destination itself: read it whole before writing.
    Surface copy(in.format(), 0, 0);
    const Surface* source = &in;
    if (&in == &out) {
        copy.resize(in.width(), in.height());
        std::memcpy(copy.row(0), in.row(0), in.pitch() * static_cast<size_t>(in.height()));
        source = &copy;
    }
    const bool plain = rop == SRCCOPY && map.identity() && place.to_width() == place.from_width() &&
                       place.to_height() == place.from_height() && !mirror_x && !mirror_y;
    IntRect drawn;
    for (const IntRect& clip : painter.clip()) {
        IntRect part = intersect(place.to, clip);
        if (is_empty(part)) continue;
        for (int y = part.top; y < part.bottom; ++y) {
            int sy = place.source_y(y);
            if (sy < place.readable.top || sy >= place.readable.bottom) continue;
            if (plain)
                copy_plain_row(out, *source, place, y, sy, part, drawn);
            else
                copy_mapped_row(out, *source, place, y, sy, part, map, rop, drawn);
        }
    }
    painter.touched(drawn);
    return true;
}

// A logical rectangle of a device context in device coordinates, keeping which axes its
// logical size reverses.
IntRect device_box(const DeviceContext& dc, int x, int y, int w, int h, bool& flip_x, bool& flip_y)
{
    POINT a = to_device(dc, x, y);
    POINT b = to_device(dc, x + w, y + h);
    flip_x = b.x < a.x;
    flip_y = b.y < a.y;
    return {std::min<int>(a.x, b.x), std::min<int>(a.y, b.y), std::max<int>(a.x, b.x),
            std::max<int>(a.y, b.y)};
}

}  // namespace

HBITMAP WINAPI CreateCompatibleBitmap(HDC handle, int16_t width, int16_t height)
{
    DeviceContext* dc = find_dc(handle);
    if (!dc || width < 0 || height < 0) return 0;
    if (width == 0 || height == 0) return create_bitmap(PixelFormat::Mono, 1, 1, 1, 1);
    // A memory context makes bitmaps like the one it holds, monochrome while it holds its first.
    PixelFormat format = format_of(*dc);
    FormatBits fb = bits_of(format);
    return create_bitmap(format, width, height, fb.planes, fb.bits_pixel);
}

HBITMAP WINAPI CreateBitmap(int16_t width, int16_t height, UINT planes, UINT bits_pixel,
                            const void* bits)
{
    if (width < 0 || height < 0) return 0;
    if (width == 0 || height == 0) return create_bitmap(PixelFormat::Mono, 1, 1, 1, 1);
    PixelFormat format;
    if (planes == 1 && bits_pixel == 1)
        format = PixelFormat::Mono;
    else if (FormatBits fb = bits_of(screen_format());
             planes == static_cast<UINT>(fb.planes) &&
             bits_pixel == static_cast<UINT>(fb.bits_pixel))
        format = screen_format();
    else
        return 0;
    HBITMAP handle = create_bitmap(format, width, height, static_cast<int>(planes),
                                   static_cast<int>(bits_pixel));
    if (!handle || !bits) return handle;
    Surface& surface = *find<Bitmap>(handle, ObjectKind::Bitmap)->surface;
    const auto* data = static_cast<const uint8_t*>(bits);
    // Rows of device-dependent bits are whole 16-bit words; the VGA's four planes follow one
    // another within each row.
    size_t plane_row =
        ((static_cast<size_t>(width) * (planes == 1 ? bits_pixel : 1) + 15) / 16) * 2;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = data + static_cast<size_t>(y) * plane_row * planes;
        for (int x = 0; x < width; ++x) {
            uint32_t value = 0;
            if (format == PixelFormat::Mono) {
                value = (row[x >> 3] >> (7 - (x & 7))) & 1;
            } else if (format == PixelFormat::Index16) {
                for (UINT p = 0; p < planes; ++p)
                    value |= ((row[p * plane_row + (x >> 3)] >> (7 - (x & 7))) & 1u) << p;
            } else if (format == PixelFormat::Index256) {
                value = row[x];
            } else {
                std::memcpy(&value, row + static_cast<size_t>(x) * 4, 4);
                value &= 0x00FFFFFF;
            }
            surface.set_pixel(x, y, value);
        }
    }
    return handle;
}

BOOL WINAPI BitBlt(HDC dest_handle, int16_t x, int16_t y, int16_t width, int16_t height,
                   HDC src_handle, int16_t src_x, int16_t src_y, DWORD rop)
{
    return StretchBlt(dest_handle, x, y, width, height, src_handle, src_x, src_y, width, height,
                      rop);
}

BOOL WINAPI StretchBlt(HDC dest_handle, int16_t x, int16_t y, int16_t width, int16_t height,
                       HDC src_handle, int16_t src_x, int16_t src_y, int16_t src_width,
                       int16_t src_height, DWORD rop)
{
    DeviceContext* dest = find_dc(dest_handle);
    if (!dest) return FALSE;
    if (!uses_source(rop)) return PatBlt(dest_handle, x, y, width, height, rop);
    DeviceContext* src = find_dc(src_handle);
    if (!src) return FALSE;
    bool fx = false, fy = false, sfx = false, sfy = false;
    IntRect to = device_box(*dest, x, y, width, height, fx, fy);
    IntRect from = device_box(*src, src_x, src_y, src_width, src_height, sfx, sfy);
    return blit(*dest, to, fx != sfx, fy != sfy, *src, from, rop) ? TRUE : FALSE;
}
