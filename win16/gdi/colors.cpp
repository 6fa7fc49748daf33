/*
 * Converts colours to pixel values and back for the four pixel formats. device_value starts from a
 * COLORREF and picture_value from an XRGB colour; both switch on the context's format. On 256
 * colours a palette match takes two steps: an entry is picked in the selected palette, then
 * system_index_of_entry turns it into the index actually drawn.
 */
#include "colors.h"

#include "driver.h"

namespace gdi {

namespace {

uint32_t entry_xrgb(const PALETTEENTRY& e)
{
    return (static_cast<uint32_t>(e.peRed) << 16) | (e.peGreen << 8) | e.peBlue;
}

// Least squared RGB distance wins; on a tie the lowest index stays, because the comparison is
// strict.
int nearest_entry(const Palette& palette, uint32_t xrgb)
{
    int best = 0;
    int best_distance = 1 << 30;
    int r = (xrgb >> 16) & 0xFF, g = (xrgb >> 8) & 0xFF, b = xrgb & 0xFF;
    for (size_t i = 0; i < palette.entries.size(); ++i) {
        const PALETTEENTRY& e = palette.entries[i];
        int dr = r - e.peRed, dg = g - e.peGreen, db = b - e.peBlue;
        int distance = dr * dr + dg * dg + db * db;
        if (distance < best_distance) {
            best = static_cast<int>(i);
            best_distance = distance;
        }
    }
    return best;
}

// Weighted brightness against half scale, kept in integers by scaling both sides by 100: pure
// green gives 255 * 59 = 15045, above 12800, so 1; pure red gives 7650, so 0.
uint32_t mono_value(uint32_t xrgb)
{
    int r = (xrgb >> 16) & 0xFF, g = (xrgb >> 8) & 0xFF, b = xrgb & 0xFF;
    return (r * 30 + g * 59 + b * 11) >= 128 * 100 ? 1 : 0;
}

uint32_t vga_value(uint32_t xrgb)
{
    return static_cast<uint32_t>(nearest_index(driver_state().vga_colors.data(), VGA_COLORS, xrgb));
}

}  // namespace

PixelFormat format_of(const DeviceContext& dc)
{
    return dc.surface ? dc.surface->format() : screen_format();
}

Palette& selected_palette(const DeviceContext& dc)
{
    Palette* palette = find<Palette>(dc.state.palette, ObjectKind::Palette);
    if (!palette) palette = find<Palette>(GetStockObject(DEFAULT_PALETTE), ObjectKind::Palette);
    return *palette;
}

int system_index_of_entry(const Palette& palette, int entry)
{
    // The mapping counts only once the palette is realized; until then, or for an entry beyond it,
    // the nearest static colour stands in.
    if (palette.realized && entry < static_cast<int>(palette.mapping.size()))
        return palette.mapping[entry];
    return nearest_static_index(entry_xrgb(palette.entries[entry]));
}

uint32_t device_value(const DeviceContext& dc, COLORREF color)
{
    PixelFormat format = format_of(dc);
    uint32_t kind = color >> 24;
    uint32_t xrgb = xrgb_of(color & 0x00FFFFFF);
    // The top byte selects the kind: 0x01000005 means entry 5 of the selected palette, and an
    // entry out of range becomes entry 0.
    if (kind == 1) {
        const Palette& palette = selected_palette(dc);
        int entry = static_cast<int>(color & 0xFFFF);
        if (entry >= static_cast<int>(palette.entries.size())) entry = 0;
        if (format == PixelFormat::Index256)
            return static_cast<uint32_t>(system_index_of_entry(palette, entry));
        xrgb = entry_xrgb(palette.entries[entry]);
    } else if (kind == 2 && format == PixelFormat::Index256) {
        const Palette& palette = selected_palette(dc);
        return static_cast<uint32_t>(system_index_of_entry(palette, nearest_entry(palette, xrgb)));
    }
    switch (format) {
        case PixelFormat::Xrgb32:
            return xrgb;
        case PixelFormat::Index256:
            return static_cast<uint32_t>(nearest_static_index(xrgb));
        case PixelFormat::Index16:
            return vga_value(xrgb);
        case PixelFormat::Mono:
            return mono_value(xrgb);
    }
    return 0;
}

// Unlike a plain COLORREF in device_value, which reaches only static colours on 256 colours, this
// searches the whole selected palette.
uint32_t picture_value(const DeviceContext& dc, uint32_t xrgb)
{
    switch (format_of(dc)) {
        case PixelFormat::Xrgb32:
            return xrgb;
        case PixelFormat::Index256: {
            const Palette& palette = selected_palette(dc);
            return static_cast<uint32_t>(
                system_index_of_entry(palette, nearest_entry(palette, xrgb)));
        }
        case PixelFormat::Index16:
            return vga_value(xrgb);
        case PixelFormat::Mono:
            return mono_value(xrgb);
    }
    return 0;
}

uint32_t xrgb_of_value(PixelFormat format, uint32_t value)
{
    if (format == PixelFormat::Xrgb32) return value & 0x00FFFFFF;
    return presentation_table(format)[value & 0xFF];
}

}  // namespace gdi
