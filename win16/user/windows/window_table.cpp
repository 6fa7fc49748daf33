// The table of windows by handle, the z-order of top-level windows, and walks up the tree.
#include <algorithm>
#include <map>

#include "kernel/handle_allocator.h"
#include "painting/presentation.h"
#include "windows/window.h"

namespace user {

namespace {

// Owns the window records in a map by handle and keeps the z-order of top-level windows apart, as
// bare handles. Links between windows are handles too, looked up through find_window at each step
// of a walk, so a link to a removed window yields null rather than a stale pointer. A record's
// address holds until remove_window erases it, so callers look it up again after sending messages.
std::map<HWND, std::unique_ptr<Window>> s_windows;
std::vector<HWND> s_top_levels;
// Window handles are even numbers from 0x0400, handed out in turn, so that a handle is not
// given again soon after its window went away.
kernel::HandleAllocator s_handles{0x0400, 0xFFFC, 2};

}  // namespace

Window* find_window(HWND handle)
{
    auto found = s_windows.find(handle);
    return found == s_windows.end() ? nullptr : found->second.get();
}

Window* add_window()
{
    const HWND handle = s_handles.next([](HWND h) { return s_windows.count(h) != 0; });
    if (handle == 0) return nullptr;
    auto window = std::make_unique<Window>();
    window->handle = handle;
    Window* record = window.get();
    s_windows[handle] = std::move(window);
    return record;
}

void remove_window(HWND handle)
{
    // Does nothing for a child window, which is not in this list. The parent's children list and
    // other windows' owner links are not touched here.
    remove_top_level(handle);
    s_windows.erase(handle);
    if (s_windows.empty()) s_handles.reset();
}

const std::vector<HWND>& top_level_order()
{
    // This is the live list: inserting or removing a window while iterating over it invalidates
    // the iterators.
    return s_top_levels;
}

void insert_top_level(HWND window, HWND insert_after)
{
    // Removing it first turns a repeated insertion into a move and keeps the iterators below
    // valid.
    remove_top_level(window);
    Window* record = find_window(window);
    // The band follows the style bit, not insert_after, so restack updates WS_EX_TOPMOST before
    // calling.
    bool topmost = record && (record->ex_style & WS_EX_TOPMOST);
    auto is_topmost = [](HWND h) {
        Window* w = find_window(h);
        return w && (w->ex_style & WS_EX_TOPMOST);
    };
    // The band of the window: topmost windows first, then the others.
    auto band_begin = topmost
                          ? s_top_levels.begin()
                          : std::find_if_not(s_top_levels.begin(), s_top_levels.end(), is_topmost);
    auto band_end = topmost ? std::find_if_not(s_top_levels.begin(), s_top_levels.end(), is_topmost)
                            : s_top_levels.end();
    auto place = band_begin;
    if (insert_after == HWND_BOTTOM) {
        place = band_end;
    } else if (insert_after != HWND_TOP && insert_after != HWND_TOPMOST &&
               insert_after != HWND_NOTOPMOST) {
        auto after = std::find(band_begin, band_end, insert_after);
        // With topmost A, B and ordinary C, D, an ordinary X placed after C gives A B C X D;
        // placed after A, outside its band, it gives A B X C D.
        place = after == band_end ? band_begin : after + 1;
    }
    s_top_levels.insert(place, window);
}

void remove_top_level(HWND window)
{
    s_top_levels.erase(std::remove(s_top_levels.begin(), s_top_levels.end(), window),
                       s_top_levels.end());
}

HWND top_level_of(HWND window)
{
    Window* record = find_window(window);
    while (record && record->parent != 0) record = find_window(record->parent);
    return record ? record->handle : 0;
}

HWND root_owner_of(HWND window)
{
    Window* record = find_window(top_level_of(window));
    while (record && record->owner != 0) {
        Window* owner = find_window(record->owner);
        // A vanished owner ends the chain at the last window found, whereas a missing parent makes
        // top_level_of return 0.
        if (!owner) break;
        record = owner;
    }
    return record ? record->handle : 0;
}

bool is_visible(const Window* window)
{
    for (; window; window = find_window(window->parent)) {
        if (!(window->style & WS_VISIBLE)) return false;
        if (window->parent == 0) return true;
    }
    // Reached for a null window or a broken parent chain, which counts as hidden.
    return false;
}

bool is_enabled_chain(const Window* window)
{
    for (; window; window = find_window(window->parent)) {
        if (window->style & WS_DISABLED) return false;
        if (window->parent == 0) return true;
    }
    return false;
}

POINT client_origin(const Window* window)
{
    // A top-level client area at (100, 80) with a child's at (10, 20) gives the child (110, 100).
    POINT origin{window->client_rect.left, window->client_rect.top};
    for (Window* parent = find_window(window->parent); parent;
         parent = find_window(parent->parent)) {
        origin.x = int16_t(origin.x + parent->client_rect.left);
        origin.y = int16_t(origin.y + parent->client_rect.top);
    }
    return origin;
}

static RECT offset_by_parent(const Window* window, RECT rect)
{
    // Both rectangles are relative to the parent's client origin; a top-level window's are already
    // in screen coordinates and pass unchanged.
    if (Window* parent = find_window(window->parent)) {
        POINT origin = client_origin(parent);
        OffsetRect(&rect, origin.x, origin.y);
    }
    return rect;
}

RECT screen_window_rect(const Window* window)
{
    return offset_by_parent(window, window->window_rect);
}

RECT screen_client_rect(const Window* window)
{
    return offset_by_parent(window, window->client_rect);
}

}  // namespace user
