/*
 * Keeps each GDI object in one map keyed by handle and serves the API calls that create, describe
 * and delete them. A creator builds the object, add_object takes a handle and moves ownership into
 * the map, and find_object lends out a raw pointer that is good until the object is erased.
 * create_stock_objects fills a table of handles that GetStockObject reads; it needs the driver's
 * dpi to be set already. destroy_all_objects empties the whole state again.
 */
#include "objects.h"

#include <array>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include "driver.h"
#include "gdi/surface_dc.h"
#include "kernel/handle_allocator.h"

namespace gdi {

namespace {

// SYSTEM_FIXED_FONT is the highest stock index, so the table can be indexed directly by the API's
// constants.
constexpr int STOCK_COUNT = SYSTEM_FIXED_FONT + 1;

// Handles in use, kept apart from s_objects because device contexts take numbers from the same
// space without having an entry there.
std::unordered_set<HANDLE> s_handles;
kernel::HandleAllocator s_handle_allocator{0x0100, 0xFFFF};
std::unordered_map<HANDLE, std::unique_ptr<GdiObject>> s_objects;
std::array<HGDIOBJ, STOCK_COUNT> s_stock{};
HBITMAP s_default_bitmap = 0;

// The flag is set before the object gets its handle; it makes DeleteObject leave the object alone
// and live_object_count skip it.
HGDIOBJ add_stock(std::unique_ptr<GdiObject> object)
{
    object->stock = true;
    return add_object(std::move(object));
}

std::unique_ptr<Brush> make_brush(COLORREF color, bool hollow = false)
{
    auto brush = std::make_unique<Brush>();
    brush->color = color;
    brush->hollow = hollow;
    return brush;
}

// Widths below 1 become 1, so a pen asked for with width 0 is one unit wide.
std::unique_ptr<Pen> make_pen(int style, int width, COLORREF color)
{
    auto pen = std::make_unique<Pen>();
    pen->style = style;
    pen->width = width < 1 ? 1 : width;
    pen->color = color;
    return pen;
}

// A stock font of the cell height it has at 96 dpi, made at the screen's dots per inch.
std::unique_ptr<Font> make_stock_font(const char* face, int height, int weight, int pitch)
{
    const int dpi = driver_state().dpi;
    LOGFONT logfont{};
    // Adding half of 96 before dividing rounds to the nearest pixel: height 13 at 120 dpi gives
    // (1560 + 48) / 96 = 16.
    logfont.lfHeight = static_cast<int16_t>((height * dpi + STANDARD_DPI / 2) / STANDARD_DPI);
    logfont.lfWeight = static_cast<int16_t>(weight);
    logfont.lfPitchAndFamily = static_cast<BYTE>(pitch);
    // The zeroed LOGFONT and the limit of LF_FACESIZE - 1 together keep the name terminated.
    std::strncpy(logfont.lfFaceName, face, LF_FACESIZE - 1);
    auto font = std::make_unique<Font>();
    font->logfont = logfont;
    return font;
}

std::unique_ptr<Palette> make_default_palette()
{
    auto palette = std::make_unique<Palette>();
    for (uint32_t xrgb : STATIC_PALETTE) {
        // Splits 0x00RRGGBB into its bytes: 0x00112233 becomes red 0x11, green 0x22, blue 0x33,
        // with no flags.
        palette->entries.push_back({static_cast<BYTE>(xrgb >> 16), static_cast<BYTE>(xrgb >> 8),
                                    static_cast<BYTE>(xrgb), 0});
    }
    return palette;
}

int bitmap_width_bytes(const Bitmap& bitmap)
{
    // Device-dependent rows are whole 16-bit words.
    int bits = bitmap.surface->width() * bitmap.bits_pixel;
    // Rounds up to a word for one plane: 17 pixels at 1 bit give (17 + 15) / 16 = 2 words, 4
    // bytes. The number of planes does not enter into it.
    return ((bits + 15) / 16) * 2;
}

}  // namespace

// Counts up from 1, so 0 is never handed out.
uint64_t next_palette_generation()
{
    static uint64_t generation = 0;
    return ++generation;
}

HANDLE allocate_handle()
{
    const HANDLE handle = s_handle_allocator.next([](HANDLE h) { return s_handles.contains(h); });
    if (handle != 0) s_handles.insert(handle);
    return handle;
}

// Frees only the number; an object stored under it must be erased separately.
void release_handle(HANDLE handle)
{
    s_handles.erase(handle);
}

HGDIOBJ add_object(std::unique_ptr<GdiObject> object)
{
    HANDLE handle = allocate_handle();
    // When no handle is left, the object is destroyed on return and the caller gets 0.
    if (handle != 0) s_objects.emplace(handle, std::move(object));
    return handle;
}

GdiObject* find_object(HGDIOBJ handle)
{
    auto it = s_objects.find(handle);
    return it == s_objects.end() ? nullptr : it->second.get();
}

HBITMAP create_bitmap(PixelFormat format, int width, int height, int planes, int bits_pixel)
{
    auto bitmap = std::make_unique<Bitmap>();
    bitmap->surface = std::make_unique<Surface>(format, width, height);
    bitmap->planes = planes;
    bitmap->bits_pixel = bits_pixel;
    return add_object(std::move(bitmap));
}

HBITMAP default_bitmap()
{
    return s_default_bitmap;
}

void create_stock_objects()
{
    s_stock[WHITE_BRUSH] = add_stock(make_brush(RGB(255, 255, 255)));
    s_stock[LTGRAY_BRUSH] = add_stock(make_brush(RGB(192, 192, 192)));
    s_stock[GRAY_BRUSH] = add_stock(make_brush(RGB(128, 128, 128)));
    s_stock[DKGRAY_BRUSH] = add_stock(make_brush(RGB(64, 64, 64)));
    s_stock[BLACK_BRUSH] = add_stock(make_brush(RGB(0, 0, 0)));
    s_stock[NULL_BRUSH] = add_stock(make_brush(0, true));
    s_stock[WHITE_PEN] = add_stock(make_pen(PS_SOLID, 1, RGB(255, 255, 255)));
    s_stock[BLACK_PEN] = add_stock(make_pen(PS_SOLID, 1, RGB(0, 0, 0)));
    s_stock[NULL_PEN] = add_stock(make_pen(PS_NULL, 1, 0));
    s_stock[OEM_FIXED_FONT] = add_stock(make_stock_font("Terminal", 12, FW_NORMAL, FIXED_PITCH));
    s_stock[ANSI_FIXED_FONT] = add_stock(make_stock_font("Courier", 13, FW_NORMAL, FIXED_PITCH));
    s_stock[ANSI_VAR_FONT] = add_stock(make_stock_font("Helv", 13, FW_NORMAL, VARIABLE_PITCH));
    s_stock[SYSTEM_FONT] = add_stock(make_stock_font("System", 16, FW_BOLD, VARIABLE_PITCH));
    s_stock[DEVICE_DEFAULT_FONT] =
        add_stock(make_stock_font("System", 16, FW_BOLD, VARIABLE_PITCH));
    s_stock[DEFAULT_PALETTE] = add_stock(make_default_palette());
    s_stock[SYSTEM_FIXED_FONT] = add_stock(make_stock_font("Fixedsys", 15, FW_NORMAL, FIXED_PITCH));
    s_default_bitmap = create_bitmap(PixelFormat::Mono, 1, 1, 1, 1);
    // create_bitmap makes ordinary objects, so the default bitmap is marked here to keep it from
    // being deleted or counted.
    find_object(s_default_bitmap)->stock = true;
}

// Frees objects whether or not they are selected, and forgets device context handles too, so no
// handle or pointer from before may be used afterwards.
void destroy_all_objects()
{
    s_objects.clear();
    s_handles.clear();
    s_stock.fill(0);
    s_default_bitmap = 0;
    s_handle_allocator.reset();
}

int live_object_count()
{
    int count = 0;
    for (const auto& [handle, object] : s_objects) count += object->stock ? 0 : 1;
    return count;
}

}  // namespace gdi

using namespace gdi;

HGDIOBJ WINAPI GetStockObject(int16_t index)
{
    if (index < 0 || index >= STOCK_COUNT) return 0;
    // An index within range that was given no object yields 0, as does every index before
    // create_stock_objects has run.
    return s_stock[index];
}

HBRUSH WINAPI CreateSolidBrush(COLORREF color)
{
    return add_object(make_brush(color));
}

HPEN WINAPI CreatePen(int16_t style, int16_t width, COLORREF color)
{
    // The dash-dot styles draw as dashes, an inside frame as a solid pen.
    if (style < PS_SOLID || style > PS_INSIDEFRAME) return 0;
    return add_object(make_pen(style, width, color));
}

BOOL WINAPI DeleteObject(HGDIOBJ handle)
{
    auto it = s_objects.find(handle);
    if (it == s_objects.end()) return FALSE;
    // Deleting a stock object reports success but keeps it, since its handle is shared by all
    // callers.
    if (it->second->stock) return TRUE;
    // Deleting a selected object would leave its device context drawing with freed memory.
    if (it->second->selections > 0) return FALSE;
    // Both steps are needed: were the number released with the entry still in the map, a later
    // add_object given that number could not store its object.
    s_objects.erase(it);
    release_handle(handle);
    return TRUE;
}

int16_t WINAPI GetObject(HGDIOBJ handle, int16_t size, void* buffer)
{
    GdiObject* object = find_object(handle);
    if (!object || size < 0) return 0;
    // A null buffer asks for the full size needed; otherwise the data is cut to the caller's size
    // and the count of bytes copied is returned.
    auto copy_out = [&](const void* data, size_t bytes) -> int16_t {
        if (!buffer) return static_cast<int16_t>(bytes);
        size_t n = std::min(bytes, static_cast<size_t>(size));
        std::memcpy(buffer, data, n);
        return static_cast<int16_t>(n);
    };
    switch (object->kind) {
        case ObjectKind::Bitmap: {
            auto* bitmap = static_cast<Bitmap*>(object);
            BITMAP info{};
            info.bmType = 0;
            info.bmWidth = static_cast<int16_t>(bitmap->surface->width());
            info.bmHeight = static_cast<int16_t>(bitmap->surface->height());
            info.bmWidthBytes = static_cast<int16_t>(bitmap_width_bytes(*bitmap));
            info.bmPlanes = static_cast<BYTE>(bitmap->planes);
            info.bmBitsPixel = static_cast<BYTE>(bitmap->bits_pixel);
            info.bmBits = nullptr;
            return copy_out(&info, sizeof info);
        }
        case ObjectKind::Font: {
            auto* font = static_cast<Font*>(object);
            return copy_out(&font->logfont, sizeof font->logfont);
        }
        case ObjectKind::Palette: {
            // A palette gives its number of entries, as a 16-bit word.
            auto count = static_cast<WORD>(static_cast<Palette*>(object)->entries.size());
            // A palette of 20 entries writes the word 20 and returns 2.
            return copy_out(&count, sizeof count);
        }
        case ObjectKind::Pen:
        case ObjectKind::Brush:
            break;
    }
    return 0;
}
