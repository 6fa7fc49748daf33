/*
 * Owns every device context in a table keyed by handle and counts how often each GDI object is
 * selected. Contexts enter through add_dc and leave through remove_dc, which raise and lower those
 * counts for the current state; saved states hold counts of their own. Window contexts draw on a
 * surface passed in, memory contexts on that of their selected bitmap, and screen contexts are
 * given none. Drawing code gets its limits from clip_rects.
 */
#include "dc.h"

#include <unordered_map>

#include "driver.h"

namespace gdi {

namespace {

std::unordered_map<HDC, std::unique_ptr<DeviceContext>> s_dcs;

// A handle that names no object is ignored, so a state may leave a slot unset.
void retain(HGDIOBJ handle, int delta)
{
    if (GdiObject* object = find_object(handle)) object->selections += delta;
}

void retain_state(const DcState& state, int delta)
{
    for (HGDIOBJ handle : {state.pen, state.brush, state.font, state.palette, state.bitmap})
        retain(handle, delta);
}

HDC add_dc(std::unique_ptr<DeviceContext> dc)
{
    // The handle comes first: if none is left, the context is dropped before any selection has
    // been counted.
    HANDLE handle = allocate_handle();
    if (handle == 0) return 0;
    retain_state(dc->state, 1);
    s_dcs.emplace(handle, std::move(dc));
    return handle;
}

void remove_dc(HDC handle)
{
    auto it = s_dcs.find(handle);
    if (it == s_dcs.end()) return;
    retain_state(it->second->state, -1);
    // Each saved state took its own counts in SaveDC, so they must be given back too, or the
    // objects would stay marked as selected.
    for (const DcState& saved : it->second->saved) retain_state(saved, -1);
    s_dcs.erase(it);
    release_handle(handle);
}

// The surface stays owned by the bitmap; the context only points at it. Call this whenever
// state.bitmap changes, or drawing would go on into the former bitmap's surface.
void attach_bitmap(DeviceContext& dc, Bitmap& bitmap)
{
    dc.surface = bitmap.surface.get();
    dc.visible = {dc.surface->bounds()};
}

// Sets one attribute of a device context and returns the one it replaces, or 0 for a handle
// that names no device context.
template <typename T>
T exchange_state(HDC handle, T DcState::*field, T value)
{
    DeviceContext* dc = find_dc(handle);
    if (!dc) return T{};
    // No selection count changes here, so this suits plain values only; object handles have to go
    // through select_into.
    T previous = dc->state.*field;
    dc->state.*field = value;
    return previous;
}

}  // namespace

DcState default_state()
{
    DcState state;
    state.pen = GetStockObject(BLACK_PEN);
    state.brush = GetStockObject(WHITE_BRUSH);
    state.font = GetStockObject(SYSTEM_FONT);
    state.palette = GetStockObject(DEFAULT_PALETTE);
    return state;
}

DeviceContext* find_dc(HDC handle)
{
    auto it = s_dcs.find(handle);
    return it == s_dcs.end() ? nullptr : it->second.get();
}

// Unlike remove_dc, this leaves the selection counts and the handles as they are.
void destroy_all_dcs()
{
    s_dcs.clear();
}

// Visible rectangles are already in surface coordinates, so the origin is not added. A context
// without a surface yields no rectangles, and so nothing to draw on.
std::vector<IntRect> clip_rects(const DeviceContext& dc)
{
    std::vector<IntRect> rects;
    if (!dc.surface) return rects;
    for (const IntRect& r : dc.visible) {
        IntRect clipped = intersect(r, dc.surface->bounds());
        if (!is_empty(clipped)) rects.push_back(clipped);
    }
    return rects;
}

std::vector<IntRect> clip_rects(const DeviceContext& dc, const IntRect& device_limit)
{
    // The limit is relative to the context's origin and is shifted to surface coordinates first:
    // with origin (100, 50), {0, 0, 20, 10} becomes {100, 50, 120, 60}.
    IntRect limit{device_limit.left + dc.origin_x, device_limit.top + dc.origin_y,
                  device_limit.right + dc.origin_x, device_limit.bottom + dc.origin_y};
    std::vector<IntRect> rects;
    for (const IntRect& r : clip_rects(dc)) {
        IntRect clipped = intersect(r, limit);
        if (!is_empty(clipped)) rects.push_back(clipped);
    }
    return rects;
}

// Moves one selection from the old object to the new one; selecting the same object again leaves
// its count unchanged.
HGDIOBJ select_into(DeviceContext&, HGDIOBJ& slot, HGDIOBJ object)
{
    HGDIOBJ previous = slot;
    retain(object, 1);
    retain(previous, -1);
    slot = object;
    return previous;
}

// The target is borrowed and must outlive the context. The visible rectangles are in its
// coordinates, not relative to the origin.
HDC create_window_dc(Framebuffer* target, int origin_x, int origin_y,
                     const std::vector<IntRect>& visible)
{
    auto dc = std::make_unique<DeviceContext>();
    dc->kind = DcKind::Window;
    dc->surface = static_cast<Surface*>(target);
    dc->origin_x = origin_x;
    dc->origin_y = origin_y;
    dc->visible = visible;
    dc->state = default_state();
    return add_dc(std::move(dc));
}

void set_dc_visible(HDC handle, const std::vector<IntRect>& visible)
{
    // Memory contexts are left alone, since their visible area always follows the selected bitmap.
    if (DeviceContext* dc = find_dc(handle); dc && dc->kind == DcKind::Window)
        dc->visible = visible;
}

HDC create_screen_dc()
{
    auto dc = std::make_unique<DeviceContext>();
    dc->kind = DcKind::Screen;
    dc->state = default_state();
    return add_dc(std::move(dc));
}

void destroy_window_dc(HDC handle)
{
    // Screen contexts are destroyed here as well; memory contexts go through DeleteDC.
    if (DeviceContext* dc = find_dc(handle); dc && dc->kind != DcKind::Memory) remove_dc(handle);
}

int live_dc_count()
{
    return static_cast<int>(s_dcs.size());
}

}  // namespace gdi

using namespace gdi;

HDC WINAPI CreateCompatibleDC(HDC handle)
{
    // The given context is only checked for existence and lends nothing to the new one; 0 is
    // accepted too.
    if (handle != 0 && !find_dc(handle)) return 0;
    auto dc = std::make_unique<DeviceContext>();
    dc->kind = DcKind::Memory;
    dc->state = default_state();
    dc->state.bitmap = default_bitmap();
    attach_bitmap(*dc, *find<Bitmap>(dc->state.bitmap, ObjectKind::Bitmap));
    return add_dc(std::move(dc));
}

BOOL WINAPI DeleteDC(HDC handle)
{
    DeviceContext* dc = find_dc(handle);
    if (!dc || dc->kind != DcKind::Memory) return FALSE;
    remove_dc(handle);
    return TRUE;
}

int16_t WINAPI SaveDC(HDC handle)
{
    DeviceContext* dc = find_dc(handle);
    if (!dc) return 0;
    // The saved copy counts as a further selection of each object, so replacing an object in the
    // current state does not bring its count to zero.
    retain_state(dc->state, 1);
    dc->saved.push_back(dc->state);
    return static_cast<int16_t>(dc->saved.size());
}

BOOL WINAPI RestoreDC(HDC handle, int16_t level)
{
    DeviceContext* dc = find_dc(handle);
    if (!dc) return FALSE;
    int count = static_cast<int>(dc->saved.size());
    // A positive level is absolute, a negative one counts back from the newest: with three saved
    // states, -1 gives 3 and -2 gives 2. Level 0 is refused.
    int target = level < 0 ? count + level + 1 : level;
    if (target < 1 || target > count) return FALSE;
    retain_state(dc->state, -1);
    dc->state = dc->saved[target - 1];
    // The restored state keeps the counts its saved copy held, so only the states above it are
    // released. With three saved and target 2, saved[1] becomes current, saved[2] is released and
    // one state remains.
    for (int i = target; i < count; ++i) retain_state(dc->saved[i], -1);
    dc->saved.resize(target - 1);
    // The restored state may name another bitmap, so the surface and visible area have to be set
    // again.
    if (dc->kind == DcKind::Memory)
        attach_bitmap(*dc, *find<Bitmap>(dc->state.bitmap, ObjectKind::Bitmap));
    return TRUE;
}

HGDIOBJ WINAPI SelectObject(HDC handle, HGDIOBJ object_handle)
{
    DeviceContext* dc = find_dc(handle);
    GdiObject* object = find_object(object_handle);
    if (!dc || !object) return 0;
    switch (object->kind) {
        case ObjectKind::Pen:
            return select_into(*dc, dc->state.pen, object_handle);
        case ObjectKind::Brush:
            return select_into(*dc, dc->state.brush, object_handle);
        case ObjectKind::Font:
            return select_into(*dc, dc->state.font, object_handle);
        case ObjectKind::Bitmap: {
            auto* bitmap = static_cast<Bitmap*>(object);
            if (dc->kind != DcKind::Memory) return 0;
            // Must come before the selection test, which would refuse the bitmap because this very
            // context holds it. Saved states count there as well: a bitmap held by one cannot be
            // selected anew until that state is gone.
            if (object_handle == dc->state.bitmap) return object_handle;
            // A bitmap lives in one memory device context at a time.
            if (!bitmap->stock && bitmap->selections > 0) return 0;
            // Only monochrome bitmaps and those in the screen's format can be selected.
            PixelFormat format = bitmap->surface->format();
            if (format != PixelFormat::Mono && format != screen_format()) return 0;
            HGDIOBJ previous = select_into(*dc, dc->state.bitmap, object_handle);
            attach_bitmap(*dc, *bitmap);
            return previous;
        }
        // Palettes are not selected through this call; it returns 0 for them.
        case ObjectKind::Palette:
            break;
    }
    return 0;
}

COLORREF WINAPI SetTextColor(HDC handle, COLORREF color)
{
    return exchange_state(handle, &DcState::text_color, color);
}

COLORREF WINAPI GetTextColor(HDC handle)
{
    DeviceContext* dc = find_dc(handle);
    return dc ? dc->state.text_color : 0;
}

COLORREF WINAPI SetBkColor(HDC handle, COLORREF color)
{
    return exchange_state(handle, &DcState::bk_color, color);
}

COLORREF WINAPI GetBkColor(HDC handle)
{
    DeviceContext* dc = find_dc(handle);
    return dc ? dc->state.bk_color : 0;
}

int16_t WINAPI SetBkMode(HDC handle, int16_t mode)
{
    if (mode != TRANSPARENT && mode != OPAQUE) return 0;
    // The mode is widened to int because exchange_state deduces one type from both the field and
    // the value.
    return static_cast<int16_t>(exchange_state(handle, &DcState::bk_mode, static_cast<int>(mode)));
}

int16_t WINAPI GetBkMode(HDC handle)
{
    DeviceContext* dc = find_dc(handle);
    return dc ? static_cast<int16_t>(dc->state.bk_mode) : 0;
}

UINT WINAPI SetTextAlign(HDC handle, UINT align)
{
    // The flags are stored as given, without a check.
    return exchange_state(handle, &DcState::text_align, align);
}
