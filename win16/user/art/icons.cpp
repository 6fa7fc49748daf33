// LoadIcon, LoadCursor and DrawIcon. The stock icons and cursors are the platform's own
// drawings; a module's are its RT_ICON and RT_CURSOR resources. Loading the same image twice
// gives the same handle, as in Windows, and DestroyIcon leaves loaded images alone. DrawIcon
// enlarges every pixel to a square of the art's whole factor, so that icons grow with the
// screen's dots per inch and stay sharp.
#include "art/icons.h"

#include <map>

#include "art/stock_art.h"
#include "kernel/handle_allocator.h"
#include "kernel/resources.h"
#include "system/scaled_look.h"
#include "win16/kernel.h"
#include "win16/user.h"

namespace user {

namespace {

// Icons and cursors share this table and its handle range. The images are only pointed to, not
// owned, so they must outlive their handles.
std::map<HANDLE, const ICONDATA*> s_icons;
kernel::HandleAllocator s_icon_handles{0x1000, 0xFFFF};

// Gives an image its handle, searching by address first so that a repeated load adds no entry. A
// null image, or an allocator with no handle to give, yields 0, which the Load functions pass on
// as failure.
HANDLE handle_for(const ICONDATA* image)
{
    if (!image) return 0;
    for (const auto& entry : s_icons) {
        if (entry.second == image) return entry.first;
    }
    const HANDLE handle = s_icon_handles.next([](HANDLE h) { return s_icons.count(h) != 0; });
    if (handle == 0) return 0;
    s_icons[handle] = image;
    return handle;
}

// The stock numbers overlap with those of the cursors: 32512 is application_icon here and
// arrow_cursor in stock_cursor, so each Load function has to use its own table.
const ICONDATA* stock_icon(LPCSTR name)
{
    switch (uintptr_t(name)) {
        case 32512:
            return &art::application_icon;
        case 32513:
            return &art::hand_icon;
        case 32514:
            return &art::question_icon;
        case 32515:
            return &art::exclamation_icon;
        case 32516:
            return &art::asterisk_icon;
        default:
            return nullptr;
    }
}

const ICONDATA* stock_cursor(LPCSTR name)
{
    switch (uintptr_t(name)) {
        case 32512:
            return &art::arrow_cursor;
        case 32513:
            return &art::ibeam_cursor;
        case 32514:
            return &art::wait_cursor;
        default:
            return nullptr;
    }
}

// Yields null when the instance is not the running module or the resource does not exist;
// handle_for turns that into 0.
const ICONDATA* module_image(HINSTANCE instance, LPCSTR type, LPCSTR name)
{
    const RESOURCEENTRY* entry = kernel::find_resource(instance, type, name);
    return entry ? static_cast<const ICONDATA*>(entry->data) : nullptr;
}

}  // namespace

const ICONDATA* icon_image(HANDLE icon)
{
    auto found = s_icons.find(icon);
    return found == s_icons.end() ? nullptr : found->second;
}

// Table and allocator are reset together. Handles given out before are unknown afterwards, and
// their numbers may later stand for other images.
void forget_icons()
{
    s_icons.clear();
    s_icon_handles.reset();
}

}  // namespace user

HICON WINAPI LoadIcon(HINSTANCE instance, LPCSTR name)
{
    if (!name) return 0;
    // Without an instance only numeric names are looked up, as the stock table compares the
    // pointer's value; a text name then gives 0.
    const ICONDATA* image = instance == 0
                                ? (IS_INTRESOURCE(name) ? user::stock_icon(name) : nullptr)
                                : user::module_image(instance, RT_ICON, name);
    return user::handle_for(image);
}

HCURSOR WINAPI LoadCursor(HINSTANCE instance, LPCSTR name)
{
    if (!name) return 0;
    const ICONDATA* image = instance == 0
                                ? (IS_INTRESOURCE(name) ? user::stock_cursor(name) : nullptr)
                                : user::module_image(instance, RT_CURSOR, name);
    return user::handle_for(image);
}

BOOL WINAPI DrawIcon(HDC dc, int16_t x, int16_t y, HICON icon)
{
    const ICONDATA* image = user::icon_image(icon);
    if (!image || !image->pixels) return FALSE;
    const int factor = user::art_factor();
    for (int row = 0; row < image->height; ++row) {
        for (int column = 0; column < image->width; ++column) {
            uint32_t pixel = image->pixels[row * image->width + column];
            // Icons of Windows 3.1 are opaque or transparent pixel by pixel.
            if ((pixel >> 24) < 0x80) continue;
            const COLORREF colour = RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
            for (int dy = 0; dy < factor; ++dy) {
                for (int dx = 0; dx < factor; ++dx) {
                    SetPixel(dc, int16_t(x + column * factor + dx), int16_t(y + row * factor + dy),
                             colour);
                }
            }
        }
    }
    return TRUE;
}

BOOL WINAPI DestroyIcon(HICON icon)
{
    // Reports only whether the handle is known. The entry stays, since other callers that loaded
    // the same image hold the same handle.
    return user::icon_image(icon) != nullptr;
}

BOOL WINAPI DestroyCursor(HCURSOR cursor)
{
    return user::icon_image(cursor) != nullptr;
}
