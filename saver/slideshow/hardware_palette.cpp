/*
 * Changes the sixteen hardware colours through the driver's SETCOLORTABLE escape, one record for
 * each call. Loading and restoring both ask HardwarePaletteUsable first and do nothing when it
 * says no, so ScreenExtent and ScreenColors must be filled in before either can have an effect.
 * Each routine borrows the screen's own device context and gives it back before it returns.
 */
#include "slideshow/hardware_palette.h"

#include "slideshow/show_state.h"

namespace {

constexpr int16_t VGA_EXTENT_X = 639;
constexpr int16_t VGA_EXTENT_Y = 479;
constexpr int16_t VGA_COLORS = 16;
constexpr WORD START_RECORD = 0xFFFF;
constexpr WORD RESTORE_RECORD = 0xFFFE;
constexpr WORD HARDWARE_ENTRIES = 16;

int16_t SendColorTable(HDC dc, const COLORTABLE_STRUCT& record, COLORREF* answer)
{
    return Escape(dc, SETCOLORTABLE, sizeof(record), &record, answer);
}

}  // namespace

BOOL HardwarePaletteUsable()
{
    // The extents are largest coordinates, so 639 and 479 mean 640 x 480; before the saver window
    // exists they are 0 and the answer is FALSE.
    if (ScreenExtent.x != VGA_EXTENT_X || ScreenExtent.y != VGA_EXTENT_Y ||
        ScreenColors != VGA_COLORS) {
        return FALSE;
    }
    HDC screen = GetDC(0);
    const WORD escape = SETCOLORTABLE;
    // QUERYESCSUPPORT takes the number of the escape in question as its input, hence the WORD copy
    // of SETCOLORTABLE.
    const int16_t supported = Escape(screen, QUERYESCSUPPORT, sizeof(escape), &escape, nullptr);
    ReleaseDC(0, screen);
    return supported != 0 ? TRUE : FALSE;
}

void LoadHardwarePalette(const LOGPALETTE* palette)
{
    if (!HardwarePaletteUsable()) {
        return;
    }
    HDC screen = GetDC(0);
    COLORREF answer = 0;
    COLORTABLE_STRUCT record{START_RECORD, 0};
    SendColorTable(screen, record, &answer);
    const PALETTEENTRY* entries = palette->palPalEntry;
    for (WORD i = 0; i < HARDWARE_ENTRIES; ++i) {
        const PALETTEENTRY& entry = entries[i];
        record = COLORTABLE_STRUCT{i, RGB(entry.peRed, entry.peGreen, entry.peBlue)};
        SendColorTable(screen, record, &answer);
    }
    ReleaseDC(0, screen);
}

void RestoreHardwarePalette()
{
    if (!HardwarePaletteUsable()) {
        return;
    }
    HDC screen = GetDC(0);
    SendColorTable(screen, COLORTABLE_STRUCT{RESTORE_RECORD, 0}, nullptr);
    Escape(screen, SETCOLORTABLE, 0, nullptr, nullptr);
    ReleaseDC(0, screen);
}
