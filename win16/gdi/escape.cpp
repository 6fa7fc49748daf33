// Driver escapes. The VGA driver takes SETCOLORTABLE, which changes its 16 hardware colours:
// what its framebuffers show and how colours are matched follow at once.
#include <cstring>

#include "dc.h"
#include "driver.h"

using namespace gdi;

namespace {

constexpr WORD START_RECORD = 0xFFFF;
constexpr WORD RESTORE_RECORD = 0xFFFE;

// Serves both the query and the call itself: Escape answers QUERYESCSUPPORT from it and also
// checks it before touching the colour table, so the two cannot disagree.
bool supported(int escape)
{
    if (escape == QUERYESCSUPPORT) return true;
    return escape == SETCOLORTABLE && driver_state().kind == DriverKind::Vga16;
}

// Pixels already drawn hold indices, not colours, so besides the new generation for the colour
// caches the framebuffers must be marked dirty to be shown again.
void colors_changed()
{
    ++driver_state().color_generation;
    mark_all_framebuffers_dirty();
}

int16_t set_color_table(int16_t input_size, const void* input, void* output)
{
    DriverState& driver = driver_state();
    // The escape without input ends a restore record: the standard colours come back.
    if (input_size <= 0 || !input) {
        // Without an earlier restore record a call with no input changes nothing, yet still
        // returns 1.
        if (driver.vga_restore_pending) {
            driver.vga_restore_pending = false;
            driver.vga_colors = VGA_STANDARD_COLORS;
            colors_changed();
        }
        return 1;
    }
    if (input_size < static_cast<int16_t>(sizeof(COLORTABLE_STRUCT))) return -1;
    COLORTABLE_STRUCT record;
    std::memcpy(&record, input, sizeof record);
    if (record.Index == START_RECORD) {
        driver.vga_restore_pending = false;
        return 1;
    }
    if (record.Index == RESTORE_RECORD) {
        driver.vga_restore_pending = true;
        return 1;
    }
    if (record.Index >= VGA_COLORS) return -1;
    // The top byte is dropped before the colour is stored and echoed: 0x010000FF becomes
    // 0x000000FF, which is kept as XRGB 0x00FF0000.
    COLORREF chosen = record.rgb & 0x00FFFFFF;
    driver.vga_colors[record.Index] = xrgb_of(chosen);
    colors_changed();
    if (output) std::memcpy(output, &chosen, sizeof chosen);
    return 1;
}

}  // namespace

int16_t WINAPI Escape(HDC handle, int16_t escape, int16_t input_size, const void* input,
                      void* output)
{
    if (!find_dc(handle)) return 0;
    switch (escape) {
        case QUERYESCSUPPORT: {
            if (input_size < 2 || !input) return 0;
            WORD asked;
            // Copied bytewise because input need not be aligned for a WORD.
            std::memcpy(&asked, input, sizeof asked);
            return supported(asked) ? 1 : 0;
        }
        case SETCOLORTABLE:
            if (!supported(SETCOLORTABLE)) return 0;
            return set_color_table(input_size, input, output);
        default:
            return 0;
    }
}
