// Update regions are kept as their bounding rectangle in client coordinates, as BeginPaint's
// rcPaint reports them. Windows are painted parents first and siblings in z-order from the top,
// as in Windows: without WS_CLIPSIBLINGS a later control of a dialog draws over an earlier one
// it overlaps (the icon of an About box over the texts beside it).
#include "painting/painting.h"

#include "painting/device_contexts.h"

namespace user {

namespace {

// client_rect is placed relative to the parent; this is the same size moved to the origin, so {10,
// 20, 110, 70} gives {0, 0, 100, 50}.
RECT client_extent(const Window* w)
{
    return RECT{0, 0, int16_t(w->client_rect.right - w->client_rect.left),
                int16_t(w->client_rect.bottom - w->client_rect.top)};
}

// Only a bounding rectangle is kept: {0, 0, 10, 10} and {20, 20, 30, 30} become {0, 0, 30, 30}. A
// request to erase sticks until the update is painted or validated, even if later parts come
// without one.
void add_update(Window* w, const RECT& part, bool erase)
{
    if (w->has_update) {
        UnionRect(&w->update, &w->update, &part);
    } else {
        w->update = part;
        w->has_update = true;
    }
    w->erase = w->erase || erase;
}

RECT to_screen(const Window* w, RECT client)
{
    POINT origin = client_origin(w);
    OffsetRect(&client, origin.x, origin.y);
    return client;
}

RECT to_client(const Window* w, RECT screen)
{
    POINT origin = client_origin(w);
    OffsetRect(&screen, int16_t(-origin.x), int16_t(-origin.y));
    return screen;
}

void expose_window(Window* w, const RECT& area)
{
    // A hidden window hides its children too, so the whole branch is skipped.
    if (!(w->style & WS_VISIBLE)) return;
    RECT outer = screen_window_rect(w);
    RECT overlap;
    if (!IntersectRect(&overlap, &outer, &area)) return;
    RECT client = screen_client_rect(w);
    RECT inner;
    bool touches_client = IntersectRect(&inner, &client, &overlap);
    // If the overlap reaches beyond the client area, part of the frame was uncovered as well.
    if (!touches_client || !EqualRect(&inner, &overlap)) w->frame_dirty = true;
    if (touches_client) add_update(w, to_client(w, inner), true);
    for (HWND child : w->children) {
        // Children get the full area and cut it to themselves. WS_CLIPCHILDREN plays no part here,
        // since the pixels of the children are lost too.
        if (Window* c = find_window(child)) expose_window(c, area);
    }
}

// A dirty frame alone is enough for a WM_PAINT, because BeginPaint is what sends WM_NCPAINT.
bool needs_paint(const Window* w)
{
    return w->has_update || w->frame_dirty;
}

HWND find_paint(Window* w, HWND filter, bool inside_filter)
{
    if (!(w->style & WS_VISIBLE)) return 0;
    // Once the filter window is reached, everything below it counts as inside. Windows outside are
    // still walked through, as the filter may be deeper down.
    inside_filter = inside_filter || filter == 0 || w->handle == filter;
    if (inside_filter && needs_paint(w)) return w->handle;
    for (HWND child : w->children) {
        Window* c = find_window(child);
        if (HWND found = c ? find_paint(c, filter, inside_filter) : 0) return found;
    }
    return 0;
}

}  // namespace

void invalidate_client(Window* w, const RECT* rect, bool erase)
{
    if (!is_visible(w)) return;
    RECT extent = client_extent(w);
    RECT part = extent;
    if (rect && !IntersectRect(&part, rect, &extent)) return;
    if (IsRectEmpty(&part)) return;
    add_update(w, part, erase);
    // Saved pixels that cover this part are now out of date and must not be given back.
    invalidated_beneath(w, to_screen(w, part));
    if (w->style & WS_CLIPCHILDREN) return;
    for (HWND child : w->children) {
        Window* c = find_window(child);
        if (!c || !(c->style & WS_VISIBLE)) continue;
        RECT overlap;
        // The child's rectangles are in this window's client coordinates, so they compare directly
        // with the part.
        if (!IntersectRect(&overlap, &part, &c->window_rect)) continue;
        RECT inner;
        if (!IntersectRect(&inner, &overlap, &c->client_rect) || !EqualRect(&inner, &overlap)) {
            c->frame_dirty = true;
        }
        // Into the child's client coordinates. A part {0, 0, 50, 50} over a child at {40, 40, 80,
        // 80} with client {41, 41, 79, 79} gives {-1, -1, 9, 9}; the call below cuts it to {0, 0,
        // 9, 9}.
        OffsetRect(&overlap, int16_t(-c->client_rect.left), int16_t(-c->client_rect.top));
        invalidate_client(c, &overlap, erase);
    }
}

void expose_area(Surface* surface, const RECT& area, HWND above)
{
    std::vector<HWND> tops = windows_in_surface(surface);
    // The list runs from the top, so windows are skipped until `above` has gone by; `above` itself
    // is not exposed.
    bool below = above == 0;
    for (HWND top : tops) {
        if (top == above) {
            below = true;
            continue;
        }
        if (!below) continue;
        if (Window* w = find_window(top)) expose_window(w, area);
    }
}

HWND window_needing_paint(HWND filter)
{
    for (HWND top : top_level_order()) {
        Window* w = find_window(top);
        if (HWND found = w ? find_paint(w, filter, false) : 0) return found;
    }
    return 0;
}

}  // namespace user

using user::Window;

HDC WINAPI BeginPaint(HWND window, PAINTSTRUCT* paint)
{
    Window* w = user::find_window(window);
    if (!w || !paint) return 0;
    if (w->frame_dirty) {
        // Cleared before the message, so that a frame made dirty while it is handled is not
        // forgotten.
        w->frame_dirty = false;
        user::send(window, WM_NCPAINT, 1, 0);
        // The window procedure may have destroyed the window, so the old pointer cannot be used.
        w = user::find_window(window);
        if (!w) return 0;
    }
    *paint = PAINTSTRUCT{};
    bool erase = w->has_update && w->erase;
    if (w->has_update) paint->rcPaint = w->update;
    RECT clip = user::to_screen(w, paint->rcPaint);
    // The update is taken before WM_ERASEBKGND is sent; whatever is invalidated from here on
    // starts a new one.
    w->has_update = false;
    w->update = RECT{};
    w->erase = false;
    HDC dc = user::open_window_dc(w, false, &clip);
    paint->hdc = dc;
    paint->fErase = w->erase_left;
    w->erase_left = false;
    // An answer of 0 means the background was not erased, and fErase leaves that to the painting
    // code.
    if (erase && dc != 0) paint->fErase = user::send(window, WM_ERASEBKGND, dc, 0) == 0;
    return dc;
}

void WINAPI EndPaint(HWND window, const PAINTSTRUCT* paint)
{
    // What was painted reaches the backend when the queue goes idle (present_all), with whatever
    // else was painted by then.
    if (paint && paint->hdc != 0) user::close_dc(window, paint->hdc);
}

void WINAPI InvalidateRect(HWND window, const RECT* rect, BOOL erase)
{
    // Handle 0 stands for all top-level windows, frames included; the rectangle is then ignored.
    if (window == 0) {
        for (HWND top : user::top_level_order()) {
            if (Window* w = user::find_window(top)) {
                w->frame_dirty = true;
                user::invalidate_client(w, nullptr, erase);
            }
        }
        return;
    }
    if (Window* w = user::find_window(window)) user::invalidate_client(w, rect, erase);
}

void WINAPI ValidateRect(HWND window, const RECT* rect)
{
    Window* w = user::find_window(window);
    if (!w || !w->has_update) return;
    if (!rect) {
        w->has_update = false;
        w->update = RECT{};
        w->erase = false;
        return;
    }
    RECT left{};
    // What remains is again a bounding rectangle. From {0, 0, 100, 100}, validating {0, 0, 100,
    // 40} leaves {0, 40, 100, 100}, but validating only the corner {0, 0, 50, 50} changes nothing.
    for (const RECT& piece : user::subtract_rect({w->update}, *rect))
        UnionRect(&left, &left, &piece);
    w->update = left;
    w->has_update = !IsRectEmpty(&left);
    if (!w->has_update) w->erase = false;
}

BOOL WINAPI GetUpdateRect(HWND window, RECT* rect, BOOL)
{
    Window* w = user::find_window(window);
    if (!w) return FALSE;
    if (rect) *rect = w->has_update ? w->update : RECT{};
    return w->has_update;
}

void WINAPI UpdateWindow(HWND window)
{
    Window* w = user::find_window(window);
    if (!w || !user::is_visible(w)) return;
    // Sent straight to the window procedure, ahead of anything in the queue.
    if (w->has_update || w->frame_dirty) user::send(window, WM_PAINT, 0, 0);
    w = user::find_window(window);
    if (!w) return;
    // A copy, because painting a child may create or destroy windows and change the list during
    // the loop.
    std::vector<HWND> children = w->children;
    for (HWND child : children) UpdateWindow(child);
}
