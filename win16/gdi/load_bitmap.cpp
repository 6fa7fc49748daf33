// LoadBitmap: a bitmap resource of the module (the bytes of a Windows bitmap file) made into a
// bitmap of the screen's format, its colours matched as the screen's default palette shows them.
#include <cstring>

#include "dib.h"
#include "driver.h"
#include "kernel/resources.h"
#include "win16/kernel.h"

using namespace gdi;

namespace {

constexpr WORD BITMAP_FILE_TYPE = 0x4D42;  // "BM"

struct FormatShape {
    int planes;
    int bits_pixel;
};

FormatShape shape_of(PixelFormat format)
{
    switch (format) {
        case PixelFormat::Xrgb32:
            return {1, 32};
        case PixelFormat::Index256:
            return {1, 8};
        case PixelFormat::Index16:
            return {4, 1};
        case PixelFormat::Mono:
            break;
    }
    return {1, 1};
}

// The DIB inside a bitmap file, checked to lie wholly inside the resource's bytes.
bool read_bitmap_file(const uint8_t* data, size_t size, const BITMAPINFO*& info,
                      const uint8_t*& bits, DibLayout& layout)
{
    BITMAPFILEHEADER file{};
    if (size < sizeof file + sizeof(BITMAPINFOHEADER)) return false;
    std::memcpy(&file, data, sizeof file);
    if (file.bfType != BITMAP_FILE_TYPE) return false;
    info = reinterpret_cast<const BITMAPINFO*>(data + sizeof file);
    DWORD header_size;
    std::memcpy(&header_size, data + sizeof file, sizeof header_size);
    if (header_size > size - sizeof file || !read_dib_layout(info, layout)) return false;
    size_t table_end = sizeof file + layout.header_bytes;
    size_t offset = file.bfOffBits >= table_end ? file.bfOffBits : table_end;
    size_t pixel_bytes = layout.stride * static_cast<size_t>(layout.height);
    if (table_end > size || offset > size || pixel_bytes > size - offset) return false;
    bits = data + offset;
    return true;
}

}  // namespace

HBITMAP WINAPI LoadBitmap(HINSTANCE instance, LPCSTR name)
{
    const RESOURCEENTRY* entry = kernel::find_resource(instance, RT_BITMAP, name);
    if (!entry || !entry->data) return 0;
    const BITMAPINFO* info = nullptr;
    const uint8_t* bits = nullptr;
    DibLayout layout;
    if (!read_bitmap_file(static_cast<const uint8_t*>(entry->data), entry->size, info, bits,
                          layout))
        return 0;
    PixelFormat format = screen_format();
    FormatShape shape = shape_of(format);
    HBITMAP handle =
        create_bitmap(format, layout.width, layout.height, shape.planes, shape.bits_pixel);
    if (!handle) return 0;
    // Drawn through a context of its own that no handle names, with the default palette.
    DeviceContext dc;
    dc.kind = DcKind::Memory;
    dc.surface = find<Bitmap>(handle, ObjectKind::Bitmap)->surface.get();
    dc.visible = {dc.surface->bounds()};
    dc.state = default_state();
    set_dib_bits(&dc, 0, 0, layout.width, layout.height, 0, 0, 0, static_cast<UINT>(layout.height),
                 bits, info, DIB_RGB_COLORS);
    return handle;
}
