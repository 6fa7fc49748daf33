// GetDC, GetWindowDC and ReleaseDC, and the painting device contexts of BeginPaint. A device
// context draws into the surface its window is drawn into, clipped to what of the window is
// visible; drawing outside painting reaches the backend when the context is released, painting
// when the queue goes idle.
#include "painting/device_contexts.h"

#include <map>

#include "painting/painting.h"

namespace user {

namespace {

struct OpenDc {
    HWND window = 0;
};
// Holds the contexts handed out and not yet released. A window of 0 marks a screen context from
// GetDC(0).
std::map<HDC, OpenDc> s_open;

// Moves a screen rectangle into the surface's own coordinates: with the surface at (100, 50), the
// rectangle (120, 60, 200, 90) becomes (20, 10, 100, 40).
gdi::IntRect to_surface(const RECT& r, const Target& t)
{
    return gdi::IntRect{r.left - t.x, r.top - t.y, r.right - t.x, r.bottom - t.y};
}

}  // namespace

HDC open_window_dc(Window* window, bool whole_window, const RECT* clip)
{
    Target target = target_of(window);
    if (!target.surface) return 0;
    // close_dc makes the matching call of drawing_done.
    drawing_begins(window);
    std::vector<RECT> rects = visible_rects(window, whole_window);
    if (clip) rects = intersect_rects(rects, *clip);
    std::vector<gdi::IntRect> visible;
    for (const RECT& r : rects) visible.push_back(to_surface(r, target));
    // This point becomes (0, 0) for the program's drawing: the client area's corner, or the outer
    // corner of the window for a whole-window context.
    POINT origin = client_origin(window);
    if (whole_window) {
        RECT outer = screen_window_rect(window);
        origin = POINT{outer.left, outer.top};
    }
    HDC dc = gdi::create_window_dc(target.surface->pixels.get(), origin.x - target.x,
                                   origin.y - target.y, visible);
    if (dc != 0) s_open[dc] = OpenDc{window->handle};
    return dc;
}

bool close_dc(HWND window, HDC dc)
{
    auto found = s_open.find(dc);
    if (found == s_open.end() || (window != 0 && found->second.window != window)) return false;
    HWND owner = found->second.window;
    s_open.erase(found);
    gdi::destroy_window_dc(dc);
    if (Window* w = find_window(owner)) drawing_done(w);
    return true;
}

void release_window_dcs(HWND window)
{
    // Erasing invalidates the current iterator, so the loop goes on from the one erase returns.
    for (auto it = s_open.begin(); it != s_open.end();) {
        if (it->second.window == window) {
            gdi::destroy_window_dc(it->first);
            it = s_open.erase(it);
        } else {
            ++it;
        }
    }
}

HWND window_of_dc(HDC dc)
{
    auto found = s_open.find(dc);
    return found == s_open.end() ? HWND(0) : found->second.window;
}

}  // namespace user

HDC WINAPI GetDC(HWND window)
{
    // A screen context is recorded as well, so that ReleaseDC can recognise it.
    if (window == 0) {
        HDC dc = gdi::create_screen_dc();
        if (dc != 0) user::s_open[dc] = user::OpenDc{0};
        return dc;
    }
    user::Window* w = user::find_window(window);
    return w ? user::open_window_dc(w, false, nullptr) : HDC(0);
}

HDC WINAPI GetWindowDC(HWND window)
{
    user::Window* w = user::find_window(window);
    return w ? user::open_window_dc(w, true, nullptr) : HDC(0);
}

int16_t WINAPI ReleaseDC(HWND window, HDC dc)
{
    auto found = user::s_open.find(dc);
    if (found == user::s_open.end() || found->second.window != window) return 0;
    if (window == 0) {
        user::s_open.erase(found);
        gdi::destroy_window_dc(dc);
        return 1;
    }
    if (!user::close_dc(window, dc)) return 0;
    // Drawing outside painting reaches the backend now, not when the queue goes idle.
    if (user::Window* w = user::find_window(window)) user::present_changes(w);
    return 1;
}
