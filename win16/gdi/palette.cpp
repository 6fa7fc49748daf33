// Logical palettes and the palette manager of the 256-colour driver: realisation onto the free
// entries of the system palette, exact and nearest matches, and the notice that the system
// palette changed.
#include <algorithm>
#include <cstring>

#include "colors.h"
#include "driver.h"
#include "palette_events.h"

using namespace gdi;

namespace {

constexpr int MAX_PALETTE_ENTRIES = 1024;

uint32_t entry_xrgb(const PALETTEENTRY& e)
{
    // Red goes into the highest of the three bytes, the reverse of a COLORREF: red 255, green 128,
    // blue 0 gives 0xFF8000.
    return (static_cast<uint32_t>(e.peRed) << 16) | (e.peGreen << 8) | e.peBlue;
}

// The static colours lie half at the start and half at the end of the system palette. realize does
// not take these entries over, even for a foreground palette.
bool is_static_index(int i)
{
    return i < STATIC_COLORS / 2 || i >= SYSTEM_PALETTE_SIZE - STATIC_COLORS / 2;
}

int exact_match(const DriverState& driver, uint32_t xrgb)
{
    // Unused entries are passed over whatever colour they hold, and of equal colours the lowest
    // index wins.
    for (int i = 0; i < SYSTEM_PALETTE_SIZE; ++i)
        if (driver.system_palette[i].used && driver.system_palette[i].xrgb == xrgb) return i;
    return -1;
}

int nearest_used(const DriverState& driver, uint32_t xrgb)
{
    std::array<uint32_t, SYSTEM_PALETTE_SIZE> colors{};
    std::array<int, SYSTEM_PALETTE_SIZE> indices{};
    int count = 0;
    for (int i = 0; i < SYSTEM_PALETTE_SIZE; ++i) {
        if (driver.system_palette[i].used) {
            // nearest_index wants a dense list, so used entries are packed together and indices
            // leads back: with entries 0, 3 and 7 used, a hit at position 1 means system entry 3.
            colors[count] = driver.system_palette[i].xrgb;
            indices[count++] = i;
        }
    }
    return indices[nearest_index(colors.data(), count, xrgb)];
}

int first_free(const DriverState& driver)
{
    for (int i = 0; i < SYSTEM_PALETTE_SIZE; ++i)
        if (!driver.system_palette[i].used) return i;
    return -1;
}

// Maps a logical palette into the system palette: colours already there are shared, new ones
// take free entries, and the rest the nearest colour. In the foreground a palette may also take
// the entries that other palettes hold, when no free one is left; a palette realised again
// unchanged so changes nothing, and two windows answering each other's palette changes settle.
int realize(Palette& palette, bool foreground)
{
    DriverState& driver = driver_state();
    size_t n = palette.entries.size();
    std::vector<int> mapping(n, -1);
    // System entries this palette already relies on, which the takeover below must not overwrite.
    std::array<bool, SYSTEM_PALETTE_SIZE> kept{};
    for (size_t i = 0; i < n; ++i) {
        const PALETTEENTRY& e = palette.entries[i];
        if (e.peFlags & PC_EXPLICIT) {
            // An explicit entry names a system index, not a colour: with 256 entries, red 5 and
            // green 1 give 261 % 256 = 5. It is not marked as kept.
            mapping[i] = (e.peRed | (e.peGreen << 8)) % SYSTEM_PALETTE_SIZE;
        } else if (!(e.peFlags & (PC_NOCOLLAPSE | PC_RESERVED))) {
            // Entries flagged PC_NOCOLLAPSE or PC_RESERVED do not get here; they stay at -1 and
            // ask for an entry of their own in the next pass.
            mapping[i] = exact_match(driver, entry_xrgb(e));
            if (mapping[i] >= 0) kept[mapping[i]] = true;
        }
    }
    // Runs only after all exact matches are known, since taking an entry over earlier could wipe
    // out a colour that a later entry of this palette shares.
    for (size_t i = 0; i < n; ++i) {
        if (mapping[i] >= 0) continue;
        int index = first_free(driver);
        // Entered only when no free entry was found, and only in the foreground.
        for (int j = 0; index < 0 && foreground && j < SYSTEM_PALETTE_SIZE; ++j)
            if (!is_static_index(j) && !kept[j]) index = j;
        if (index < 0) continue;
        // Other palettes' mappings are not adjusted, so one that used this index refers to the new
        // colour until it is realised again.
        driver.system_palette[index] = {entry_xrgb(palette.entries[i]), true};
        kept[index] = true;
        mapping[i] = index;
    }
    // Comes last so that the colours placed just now can be chosen as well.
    for (size_t i = 0; i < n; ++i)
        if (mapping[i] < 0) mapping[i] = nearest_used(driver, entry_xrgb(palette.entries[i]));
    int changed = 0;
    // Counts entries whose system index differs from the last realisation. A palette not realised
    // before counts in full, so 16 new entries give 16.
    for (size_t i = 0; i < n; ++i)
        if (!palette.realized || i >= palette.mapping.size() || palette.mapping[i] != mapping[i])
            ++changed;
    palette.mapping.assign(mapping.begin(), mapping.end());
    palette.realized = true;
    // Taken even when no index moved, so caches tied to the generation rebuild after each
    // realisation.
    palette.generation = next_palette_generation();
    return changed;
}

bool same_colors(const std::array<SystemPaletteEntry, SYSTEM_PALETTE_SIZE>& a,
                 const std::array<SystemPaletteEntry, SYSTEM_PALETTE_SIZE>& b)
{
    for (int i = 0; i < SYSTEM_PALETTE_SIZE; ++i)
        if (a[i].xrgb != b[i].xrgb) return false;
    return true;
}

}  // namespace

HPALETTE WINAPI CreatePalette(const LOGPALETTE* logical)
{
    if (!logical || logical->palNumEntries == 0 || logical->palNumEntries > MAX_PALETTE_ENTRIES)
        return 0;
    auto palette = std::make_unique<Palette>();
    // The entries are copied, so the caller may free its LOGPALETTE afterwards.
    palette->entries.assign(logical->palPalEntry, logical->palPalEntry + logical->palNumEntries);
    return add_object(std::move(palette));
}

HPALETTE WINAPI SelectPalette(HDC handle, HPALETTE palette_handle, BOOL background)
{
    DeviceContext* dc = find_dc(handle);
    // Checked before anything is stored, so a handle that is no palette leaves the context's
    // background flag alone.
    if (!dc || !find<Palette>(palette_handle, ObjectKind::Palette)) return 0;
    dc->state.palette_background = background != FALSE;
    return select_into(*dc, dc->state.palette, palette_handle);
}

UINT WINAPI RealizePalette(HDC handle)
{
    DeviceContext* dc = find_dc(handle);
    if (!dc || driver_state().kind != DriverKind::Palette256) return 0;
    Palette& palette = selected_palette(*dc);
    if (palette.stock) return 0;
    // A copy, because realize writes into the driver's palette in place.
    auto before = driver_state().system_palette;
    UINT changed = static_cast<UINT>(realize(palette, !dc->state.palette_background));
    // Depends on the colours, not on changed: a palette can get new indices by sharing existing
    // colours, and then no one needs to be told. This also ends the round of windows answering
    // each other.
    if (!same_colors(before, driver_state().system_palette)) {
        // The state is brought up to date before the notice, as its receiver may draw or realise
        // at once.
        ++driver_state().color_generation;
        mark_all_framebuffers_dirty();
        notify_system_palette_changed(handle);
    }
    return changed;
}

BOOL WINAPI UnrealizeObject(HGDIOBJ handle)
{
    GdiObject* object = find_object(handle);
    if (!object) return FALSE;
    if (object->kind == ObjectKind::Palette) {
        auto* palette = static_cast<Palette*>(object);
        // Forgetting the mapping makes the next realisation count every entry as changed. The
        // system palette itself is left as it is.
        palette->realized = false;
        palette->mapping.clear();
        palette->generation = next_palette_generation();
        return TRUE;
    }
    // A brush's origin is reset; solid brushes have nothing to reset.
    return object->kind == ObjectKind::Brush ? TRUE : FALSE;
}

UINT WINAPI GetPaletteEntries(HPALETTE handle, UINT start, UINT count, PALETTEENTRY* entries)
{
    Palette* palette = find<Palette>(handle, ObjectKind::Palette);
    if (!palette) return 0;
    UINT size = static_cast<UINT>(palette->entries.size());
    if (!entries) return size;
    if (start >= size) return 0;
    // start is below size here, so the subtraction cannot wrap: size 16, start 10 and count 20
    // give 6 entries.
    UINT n = std::min<UINT>(count, size - start);
    std::copy_n(palette->entries.begin() + start, n, entries);
    return n;
}

UINT WINAPI GetSystemPaletteEntries(HDC handle, UINT start, UINT count, PALETTEENTRY* entries)
{
    if (!find_dc(handle) || driver_state().kind != DriverKind::Palette256) return 0;
    if (!entries) return SYSTEM_PALETTE_SIZE;
    if (start >= SYSTEM_PALETTE_SIZE) return 0;
    UINT n = std::min<UINT>(count, SYSTEM_PALETTE_SIZE - start);
    for (UINT i = 0; i < n; ++i) {
        uint32_t xrgb = driver_state().system_palette[start + i].xrgb;
        entries[i] = {static_cast<BYTE>(xrgb >> 16), static_cast<BYTE>(xrgb >> 8),
                      static_cast<BYTE>(xrgb), 0};
    }
    return n;
}

UINT WINAPI GetNearestPaletteIndex(HPALETTE handle, COLORREF color)
{
    Palette* palette = find<Palette>(handle, ObjectKind::Palette);
    if (!palette) return 0;
    std::vector<uint32_t> colors;
    for (const PALETTEENTRY& e : palette->entries) colors.push_back(entry_xrgb(e));
    // The result is a position in the logical palette, not a system index. The top byte, which can
    // mark a palette-relative colour, is dropped and the rest is read as plain RGB.
    return static_cast<UINT>(
        nearest_index(colors.data(), static_cast<int>(colors.size()), xrgb_of(color & 0x00FFFFFF)));
}

COLORREF WINAPI GetNearestColor(HDC handle, COLORREF color)
{
    DeviceContext* dc = find_dc(handle);
    if (!dc) return static_cast<COLORREF>(-1);
    // Goes to a device value and back, which yields the colour the context would really show.
    return colorref_of(xrgb_of_value(format_of(*dc), device_value(*dc, color)));
}
