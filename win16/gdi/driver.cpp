/*
 * Holds the one display driver state of the process and answers questions about its format,
 * colours and size. start() fills that state and creates the stock objects, and stop() tears down
 * contexts and objects. In between, other code reads or changes the state through the reference
 * from driver_state(). Colour matching is a linear search over a table, and the static colours are
 * then mapped to their places at the two ends of the system palette. Nothing here is locked.
 */
#include "driver.h"

#include <algorithm>

#include "dc.h"
#include "objects.h"

namespace gdi {

const std::array<uint32_t, STATIC_COLORS> STATIC_PALETTE = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080,
    0xC0C0C0, 0xC0DCC0, 0xA6CAF0, 0xFFFBF0, 0xA0A0A4, 0x808080, 0xFF0000,
    0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

const std::array<uint32_t, VGA_COLORS> VGA_STANDARD_COLORS = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

namespace {

DriverState s_driver;
const std::array<uint32_t, 2> MONO_COLORS = {0x000000, 0xFFFFFF};

void reset_system_palette()
{
    // Clearing everything first leaves the 236 entries between the static colours black and
    // unused.
    for (auto& entry : s_driver.system_palette) entry = {};
    for (int i = 0; i < STATIC_COLORS; ++i)
        s_driver.system_palette[static_color_index(i)] = {STATIC_PALETTE[i], true};
    ++s_driver.color_generation;
}

}  // namespace

DriverState& driver_state()
{
    return s_driver;
}

int static_color_index(int i)
{
    // The first ten colours keep their index and the last ten move to the top: 9 stays 9, 10
    // becomes 256 - 20 + 10 = 246, and 19 becomes 255.
    return i < STATIC_COLORS / 2 ? i : SYSTEM_PALETTE_SIZE - STATIC_COLORS + i;
}

PixelFormat screen_format()
{
    switch (s_driver.kind) {
        case DriverKind::TrueColor:
            return PixelFormat::Xrgb32;
        case DriverKind::Palette256:
            return PixelFormat::Index256;
        case DriverKind::Vga16:
            return PixelFormat::Index16;
    }
    return PixelFormat::Xrgb32;
}

const uint32_t* presentation_table(PixelFormat format)
{
    // Both tables are rebuilt in place, so a pointer stays valid while the colours change.
    static std::array<uint32_t, SYSTEM_PALETTE_SIZE> system_colors;
    static std::array<uint32_t, SYSTEM_PALETTE_SIZE> vga_colors;
    switch (format) {
        case PixelFormat::Index256:
            for (int i = 0; i < SYSTEM_PALETTE_SIZE; ++i)
                system_colors[i] = s_driver.system_palette[i].xrgb;
            return system_colors.data();
        case PixelFormat::Index16:
            // Only 16 entries have a colour; the zero fill makes any larger pixel value show as
            // black instead of reading past the hardware colours.
            vga_colors.fill(0);
            std::copy(s_driver.vga_colors.begin(), s_driver.vga_colors.end(), vga_colors.begin());
            return vga_colors.data();
        case PixelFormat::Mono:
        case PixelFormat::Xrgb32:
            break;
    }
    // This table has just two entries, so only pixel values 0 and 1 may index it. Xrgb32 pixels
    // carry their own colour and have no need of a table.
    return MONO_COLORS.data();
}

int nearest_index(const uint32_t* table, int count, uint32_t xrgb)
{
    int r = (xrgb >> 16) & 0xFF, g = (xrgb >> 8) & 0xFF, b = xrgb & 0xFF;
    int best = 0;
    // Larger than any possible distance (3 * 255 * 255 = 195075), so the first entry always
    // replaces it. With a count of 0 the result is index 0.
    int best_distance = 1 << 30;
    for (int i = 0; i < count; ++i) {
        int dr = r - static_cast<int>((table[i] >> 16) & 0xFF);
        int dg = g - static_cast<int>((table[i] >> 8) & 0xFF);
        int db = b - static_cast<int>(table[i] & 0xFF);
        int distance = dr * dr + dg * dg + db * db;
        if (distance < best_distance) {
            best = i;
            best_distance = distance;
            if (distance == 0) break;
        }
    }
    return best;
}

int nearest_static_index(uint32_t xrgb)
{
    // The search gives a position among the 20 colours, not a palette index: 0x7F7F7F is nearest
    // to 0x808080 at position 12, which becomes system index 248.
    return static_color_index(nearest_index(STATIC_PALETTE.data(), STATIC_COLORS, xrgb));
}

void start(DriverKind driver, int display_width, int display_height, int dpi)
{
    // Replacing the whole state drops everything left from an earlier run, including a pending VGA
    // restore.
    s_driver = DriverState{};
    s_driver.kind = driver;
    // The VGA has a fixed size: the requested width, height and dpi are ignored, and dpi keeps its
    // default of STANDARD_DPI.
    if (driver == DriverKind::Vga16) {
        s_driver.width = 640;
        s_driver.height = 480;
    } else {
        s_driver.width = display_width;
        s_driver.height = display_height;
        s_driver.dpi = dpi;
    }
    reset_system_palette();
    s_driver.vga_colors = VGA_STANDARD_COLORS;
    s_driver.started = true;
    create_stock_objects();
}

void stop()
{
    // Contexts go before objects because their states hold handles of selected pens, brushes and
    // fonts. Kind and screen size stay readable afterwards.
    destroy_all_dcs();
    destroy_all_objects();
    s_driver.started = false;
}

DriverKind driver()
{
    return s_driver.kind;
}

int screen_width()
{
    return s_driver.width;
}

int screen_height()
{
    return s_driver.height;
}

int screen_dpi()
{
    return s_driver.dpi;
}

}  // namespace gdi
