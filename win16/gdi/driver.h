// The display driver in use: its kind, screen size, pixel format, and the colour tables through
// which indexed pixels are shown (the 256-entry system palette, the VGA's 16 hardware colours).
#pragma once

#include <array>
#include <cstdint>

#include "gdi/surface_dc.h"
#include "surface.h"
#include "win16/types.h"

namespace gdi {

constexpr int SYSTEM_PALETTE_SIZE = 256;
constexpr int STATIC_COLORS = 20;
constexpr int VGA_COLORS = 16;

// 0x00RRGGBB, the form that framebuffers present.
inline uint32_t xrgb_of(COLORREF color)
{
    return ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
}
inline COLORREF colorref_of(uint32_t xrgb)
{
    return ((xrgb >> 16) & 0xFF) | (xrgb & 0xFF00) | ((xrgb & 0xFF) << 16);
}

struct SystemPaletteEntry {
    uint32_t xrgb = 0;
    bool used = false;  // static, or taken by a realised palette
};

struct DriverState {
    DriverKind kind = DriverKind::TrueColor;
    int width = 0;
    int height = 0;
    int dpi = STANDARD_DPI;
    // The system palette of the 256-colour driver; static colours at both ends.
    std::array<SystemPaletteEntry, SYSTEM_PALETTE_SIZE> system_palette{};
    // Bumped whenever the system palette or the VGA colours change, so that colour caches
    // know to rebuild.
    uint64_t color_generation = 1;
    // The VGA driver's current hardware colours.
    std::array<uint32_t, VGA_COLORS> vga_colors{};
    bool vga_restore_pending = false;
    bool started = false;
};

DriverState& driver_state();
PixelFormat screen_format();
// The colours with which an indexed format's pixel values are shown.
const uint32_t* presentation_table(PixelFormat format);

// The 20 static colours of the 256-colour driver's system palette, in palette order (the first
// ten at 0..9, the last ten at 246..255), and the VGA's 16 standard colours.
extern const std::array<uint32_t, STATIC_COLORS> STATIC_PALETTE;
extern const std::array<uint32_t, VGA_COLORS> VGA_STANDARD_COLORS;
int static_color_index(int i);

// The nearest entry of a table of XRGB colours (squared distance; the first of equals).
int nearest_index(const uint32_t* table, int count, uint32_t xrgb);
// The nearest static colour of the system palette, as a system palette index.
int nearest_static_index(uint32_t xrgb);

}  // namespace gdi
