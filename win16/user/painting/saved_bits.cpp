// CS_SAVEBITS: the pixels under a window of a shared surface are kept while it is shown and
// given back when it goes, unless the surface was drawn on or invalidated beneath it meanwhile
// (the framebuffer's draw generation of the area tells). Drawing by the window itself or by a
// window above it does not count: a message box over a dialog leaves the dialog's saved bits.
#include "painting/painting.h"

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

// The windows with saved bits whose saved area a drawing of this window cannot change from
// beneath: its own top-level window and those below it on the same surface.
template <typename Visit>
void for_saved_at_or_below(Window* window, Visit visit)
{
    HWND own_top = top_level_of(window->handle);
    Surface* surface = target_of(window).surface;
    bool reached = false;
    for (HWND top : top_level_order()) {
        reached = reached || top == own_top;
        Window* saved = reached ? find_window(top) : nullptr;
        if (saved && saved->saved_valid) {
            Target t = target_of(saved);
            if (t.surface == surface) visit(saved, t);
        }
    }
}

void drawing_begins(Window* window)
{
    for_saved_at_or_below(window, [](Window* saved, const Target& t) {
        if (t.surface->pixels->draw_generation(saved_area(saved, t)) != saved->saved_generation)
            saved->saved_valid = false;
    });
}

void drawing_done(Window* window)
{
    for_saved_at_or_below(window, [](Window* saved, const Target& t) {
        saved->saved_generation = t.surface->pixels->draw_generation(saved_area(saved, t));
    });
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
