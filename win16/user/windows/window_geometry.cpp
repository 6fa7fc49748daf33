// The rectangles and coordinates of windows, and the window under a point.
#include "windows/window.h"

using user::Window;

// Answers where windows lie on the screen, and which window lies at a screen point. Rectangles are
// stored relative to the parent's client area, so the conversions add or subtract the summed
// origin from client_origin. The hit test goes through the top-level windows in z-order, then down
// through visible children.
void WINAPI GetWindowRect(HWND window, RECT* rect)
{
    Window* w = user::find_window(window);
    if (!rect) return;
    // Handle 0 stands for the whole screen; an unknown handle gives an empty rectangle.
    if (!w) {
        *rect = window == 0
                    ? RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}
                    : RECT{};
        return;
    }
    *rect = user::screen_window_rect(w);
}

void WINAPI GetClientRect(HWND window, RECT* rect)
{
    Window* w = user::find_window(window);
    if (!rect) return;
    if (!w) {
        *rect = window == 0
                    ? RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}
                    : RECT{};
        return;
    }
    *rect = RECT{0, 0, int16_t(w->client_rect.right - w->client_rect.left),
                 int16_t(w->client_rect.bottom - w->client_rect.top)};
}

void WINAPI ClientToScreen(HWND window, POINT* point)
{
    Window* w = user::find_window(window);
    if (!w || !point) return;
    POINT origin = user::client_origin(w);
    // With a client origin of (100, 80), the client point (5, 5) becomes (105, 85).
    point->x = int16_t(point->x + origin.x);
    point->y = int16_t(point->y + origin.y);
}

void WINAPI ScreenToClient(HWND window, POINT* point)
{
    Window* w = user::find_window(window);
    if (!w || !point) return;
    POINT origin = user::client_origin(w);
    point->x = int16_t(point->x - origin.x);
    point->y = int16_t(point->y - origin.y);
}

namespace {

HWND child_from_point(Window* w, POINT screen)
{
    for (HWND child : w->children) {
        Window* c = user::find_window(child);
        if (!c || !(c->style & WS_VISIBLE)) continue;
        RECT r = user::screen_window_rect(c);
        // The first visible child containing the point wins, and the search goes on inside it
        // without returning to its siblings.
        if (PtInRect(&r, screen)) return child_from_point(c, screen);
    }
    return w->handle;
}

}  // namespace

HWND WINAPI WindowFromPoint(POINT point)
{
    for (HWND top : user::top_level_order()) {
        Window* w = user::find_window(top);
        if (!w || !(w->style & WS_VISIBLE) || !PtInRect(&w->window_rect, point)) continue;
        RECT client = user::screen_client_rect(w);
        // A point on the frame belongs to the top-level window itself, so children are searched
        // only inside the client area.
        return PtInRect(&client, point) ? child_from_point(w, point) : top;
    }
    return 0;
}
