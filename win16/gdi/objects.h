// GDI's drawing objects behind their handles: pens, brushes, fonts, bitmaps and palettes, the
// stock objects, and the count of live ones.
#pragma once

#include <memory>
#include <vector>

#include "surface.h"
#include "win16/gdi.h"

namespace gdi {

class FontFace;

enum class ObjectKind { Pen, Brush, Font, Bitmap, Palette };

struct GdiObject {
    explicit GdiObject(ObjectKind k) : kind(k) {}
    virtual ~GdiObject() = default;
    ObjectKind kind;
    bool stock = false;
    // The device contexts that have it selected; a selected object is not deleted.
    int selections = 0;
};

struct Pen : GdiObject {
    Pen() : GdiObject(ObjectKind::Pen) {}
    int style = PS_SOLID;
    int width = 1;
    COLORREF color = 0;
};

struct Brush : GdiObject {
    Brush() : GdiObject(ObjectKind::Brush) {}
    bool hollow = false;
    COLORREF color = 0;
};

struct Font : GdiObject {
    Font() : GdiObject(ObjectKind::Font) {}
    LOGFONT logfont{};
    std::shared_ptr<FontFace> face;
};

struct Bitmap : GdiObject {
    Bitmap() : GdiObject(ObjectKind::Bitmap) {}
    std::unique_ptr<Surface> surface;
    int planes = 1;
    int bits_pixel = 1;
};

uint64_t next_palette_generation();

struct Palette : GdiObject {
    Palette() : GdiObject(ObjectKind::Palette) {}
    std::vector<PALETTEENTRY> entries;
    // The system palette index of each entry, once realised on the 256-colour driver.
    std::vector<uint8_t> mapping;
    bool realized = false;
    // A value no other palette state ever had: new whenever the entries or the mapping change,
    // so that colour caches know to rebuild (a new palette may reuse a deleted one's memory).
    uint64_t generation = next_palette_generation();
};

// A new handle of the one space that objects and device contexts share.
// 0 when every handle is taken.
HANDLE allocate_handle();
void release_handle(HANDLE handle);

HGDIOBJ add_object(std::unique_ptr<GdiObject> object);
GdiObject* find_object(HGDIOBJ handle);
template <typename T>
T* find(HGDIOBJ handle, ObjectKind kind)
{
    GdiObject* object = find_object(handle);
    return object && object->kind == kind ? static_cast<T*>(object) : nullptr;
}

HBITMAP create_bitmap(PixelFormat format, int width, int height, int planes, int bits_pixel);
// The 1 x 1 monochrome bitmap that every new memory device context starts with.
HBITMAP default_bitmap();

void create_stock_objects();
void destroy_all_objects();

}  // namespace gdi
