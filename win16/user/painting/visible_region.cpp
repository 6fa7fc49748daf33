// What of a window can be drawn on: its rectangle inside its ancestors' client areas, without
// the siblings above it when it clips them, its children when it clips them, and the windows
// above it that draw into the same surface.
#include "painting/presentation.h"

namespace user {

// Computes visible areas as lists of rectangles that do not overlap. visible_rects starts from one
// rectangle and only takes away from it: first children, then at each ancestor the part outside it
// and the siblings above, then higher top-level windows on the same surface, and last what lies
// outside the framebuffer. A list that becomes empty stays empty through the remaining steps.
std::vector<RECT> subtract_rect(const std::vector<RECT>& from, const RECT& cut)
{
    std::vector<RECT> result;
    for (const RECT& r : from) {
        RECT overlap;
        if (!IntersectRect(&overlap, &r, &cut)) {
            result.push_back(r);
            continue;
        }
        // The bands above and below take the full width, and the side pieces only the height of
        // the overlap, so no pixel is in two pieces. Cutting (20, 30, 60, 70) from (0, 0, 100,
        // 100) leaves (0, 0, 100, 30), (0, 70, 100, 100), (0, 30, 20, 70) and (60, 30, 100, 70).
        RECT pieces[] = {
            {r.left, r.top, r.right, overlap.top},
            {r.left, overlap.bottom, r.right, r.bottom},
            {r.left, overlap.top, overlap.left, overlap.bottom},
            {overlap.right, overlap.top, r.right, overlap.bottom},
        };
        for (const RECT& piece : pieces) {
            // A cut that reaches an edge makes the piece on that side empty; one that covers the
            // rectangle leaves nothing.
            if (!IsRectEmpty(&piece)) result.push_back(piece);
        }
    }
    return result;
}

std::vector<RECT> intersect_rects(const std::vector<RECT>& from, const RECT& with)
{
    std::vector<RECT> result;
    for (const RECT& r : from) {
        RECT overlap;
        if (IntersectRect(&overlap, &r, &with)) result.push_back(overlap);
    }
    return result;
}

std::vector<RECT> visible_rects(const Window* window, bool whole_window)
{
    if (!window || !is_visible(window)) return {};
    std::vector<RECT> rects{whole_window ? screen_window_rect(window) : screen_client_rect(window)};
    if (!whole_window && (window->style & WS_CLIPCHILDREN)) {
        for (HWND child : window->children) {
            Window* c = find_window(child);
            if (c && (c->style & WS_VISIBLE)) rects = subtract_rect(rects, screen_window_rect(c));
        }
    }
    const Window* level = window;
    while (Window* parent = find_window(level->parent)) {
        rects = intersect_rects(rects, screen_client_rect(parent));
        // The style is tested on the window of the current level, so siblings covering an ancestor
        // count too when that ancestor clips them.
        if (level->style & WS_CLIPSIBLINGS) {
            for (HWND sibling : parent->children) {
                // Children are listed from the top down, so those after this one lie beneath it
                // and hide nothing.
                if (sibling == level->handle) break;
                Window* s = find_window(sibling);
                if (s && (s->style & WS_VISIBLE))
                    rects = subtract_rect(rects, screen_window_rect(s));
            }
        }
        level = parent;
    }
    // The climb has ended, so level is now the top-level window, whose handle is the one found in
    // the z-order.
    Target target = target_of(level);
    for (HWND top : top_level_order()) {
        if (top == level->handle) break;
        Window* above = find_window(top);
        if (above && (above->style & WS_VISIBLE) && target_of(above).surface == target.surface) {
            rects = subtract_rect(rects, above->window_rect);
        }
    }
    if (target.surface) {
        RECT bounds{int16_t(target.x), int16_t(target.y),
                    int16_t(target.x + target.surface->pixels->width()),
                    int16_t(target.y + target.surface->pixels->height())};
        rects = intersect_rects(rects, bounds);
    } else {
        // Without a surface there is nowhere to draw, whatever the rectangles say.
        rects.clear();
    }
    return rects;
}

}  // namespace user
