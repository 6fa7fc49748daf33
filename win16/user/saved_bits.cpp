// CS_SAVEBITS: the pixels under a window of a shared surface are kept while it is shown and
// given back when it goes, unless the surface was drawn on or invalidated beneath it meanwhile
// (the framebuffer's draw generation of the area tells). A window's own drawing does not count.
#include "user/painting.h"

namespace user {

namespace {

gdi::IntRect saved_area(const Window* w, const Target& t)
{
    RECT r;
    RECT bounds{int16_t(t.x), int16_t(t.y), int16_t(t.x + t.surface->pixels->width()),
                int16_t(t.y + t.surface->pixels->height())};
    IntersectRect(&r, &w->window_rect, &bounds);
    return gdi::IntRect{r.left - t.x, r.top - t.y, r.right - t.x, r.bottom - t.y};
}

}  // namespace

void save_bits_under(Window* w)
{
    w->saved_valid = false;
    w->saved_bits.clear();
    if (!(w->window_class->style & CS_SAVEBITS) || w->parent != 0 || w->surface) return;
    Target t = target_of(w);
    if (!t.surface) return;
    gdi::IntRect area = saved_area(w, t);
    if (area.right <= area.left || area.bottom <= area.top) return;
    w->saved_bits = t.surface->pixels->save(area);
    w->saved_rect = w->window_rect;
    w->saved_generation = t.surface->pixels->draw_generation(area);
    w->saved_valid = true;
}

bool restore_bits_under(Window* w)
{
    bool valid = w->saved_valid;
    w->saved_valid = false;
    Target t = target_of(w);
    if (!valid || !t.surface || !EqualRect(&w->saved_rect, &w->window_rect)) return false;
    gdi::IntRect area = saved_area(w, t);
    if (t.surface->pixels->draw_generation(area) != w->saved_generation) return false;
    t.surface->pixels->restore(area, w->saved_bits);
    w->saved_bits.clear();
    return true;
}

void drawing_done(Window* window)
{
    Window* top = find_window(top_level_of(window->handle));
    if (!top || !top->saved_valid) return;
    Target t = target_of(top);
    if (t.surface) top->saved_generation = t.surface->pixels->draw_generation(saved_area(top, t));
}

void invalidated_beneath(Window* window, const RECT& screen_area)
{
    HWND own_top = top_level_of(window->handle);
    Surface* surface = target_of(window).surface;
    for (HWND top : top_level_order()) {
        if (top == own_top) break;
        Window* above = find_window(top);
        RECT overlap;
        if (above && above->saved_valid && target_of(above).surface == surface &&
            IntersectRect(&overlap, &above->saved_rect, &screen_area)) {
            above->saved_valid = false;
        }
    }
}

}  // namespace user
