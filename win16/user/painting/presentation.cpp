// Surfaces of windows and the presentation of their pixels on the backend.
#include "painting/presentation.h"

#include <algorithm>
#include <optional>

#include "kernel/runtime.h"

namespace user {

namespace {

backend::Backend& the_backend()
{
    return kernel::platform_backend();
}

// From edges to position and size: {10, 20, 110, 70} becomes 10, 20 with a size of 100 by 50.
backend::Rect to_backend(const RECT& r)
{
    return backend::Rect{r.left, r.top, r.right - r.left, r.bottom - r.top};
}

bool covers_screen(const RECT& r)
{
    return r.left <= 0 && r.top <= 0 && r.right >= GetSystemMetrics(SM_CXSCREEN) &&
           r.bottom >= GetSystemMetrics(SM_CYSCREEN);
}

// Covering the screen is not enough: the window must also be a topmost popup, so a large ordinary
// window stays a normal surface.
bool is_full_screen(const Window* w)
{
    return (w->ex_style & WS_EX_TOPMOST) && (w->style & WS_POPUP) && covers_screen(w->window_rect);
}

// Shared edges still count as inside.
bool inside(const RECT& inner, const RECT& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// True when the window needs a surface of its own.
bool wants_own_surface(const Window* w)
{
    // Unowned windows have no other surface to draw into, and a full-screen one needs its own even
    // when owned.
    if (w->owner == 0 || is_full_screen(w)) return true;
    Window* root = find_window(root_owner_of(w->handle));
    // An owned window shares its root owner's surface while it lies wholly within it; a single
    // pixel outside calls for its own, as the shared surface ends there.
    return !root || root == w || !inside(w->window_rect, root->window_rect);
}

void create_surface(Window* w)
{
    auto surface = std::make_unique<Surface>();
    backend::SurfaceSpec request;
    request.rect = to_backend(w->window_rect);
    request.topmost = (w->ex_style & WS_EX_TOPMOST) != 0;
    request.full_screen = is_full_screen(w);
    request.title = w->text;
    if (w->owner != 0) {
        // The root owner's surface is looked up so that the backend can tie the new surface to it.
        Target owner = target_of(find_window(root_owner_of(w->handle)));
        if (owner.surface) request.owner = owner.surface->id;
    }
    // At least 1 by 1, so that an empty window still gets a framebuffer.
    int width = std::max(w->window_rect.right - w->window_rect.left, 1);
    int height = std::max(w->window_rect.bottom - w->window_rect.top, 1);
    surface->pixels = gdi::create_framebuffer(width, height);
    surface->id = the_backend().create_surface(request);
    surface->window = w->handle;
    w->surface = std::move(surface);
}

}  // namespace

// Whoever resets or replaces a window's surface pointer thereby also removes the backend's
// surface.
Surface::~Surface()
{
    if (id != backend::NO_SURFACE) the_backend().destroy_surface(id);
}

Target target_of(const Window* window)
{
    // A child leads to its top-level window, and from there the owners are followed until one has
    // a surface.
    const Window* top = find_window(top_level_of(window ? window->handle : 0));
    while (top && !top->surface) top = find_window(top->owner);
    if (!top) return {};
    // The surface's corner on the screen, to be subtracted from screen coordinates: a popup at
    // 150, 120 sharing the surface of an owner at 100, 100 is drawn at 50, 20.
    return Target{top->surface.get(), top->window_rect.left, top->window_rect.top};
}

void place_surface(Window* w)
{
    // Child windows draw into the surface of their top-level window.
    if (w->parent != 0) return;
    bool own = wants_own_surface(w);
    if (own && w->surface) {
        int width = std::max(w->window_rect.right - w->window_rect.left, 1);
        int height = std::max(w->window_rect.bottom - w->window_rect.top, 1);
        // Resized only when the size differs; a plain move leaves the framebuffer alone.
        if (w->surface->pixels->width() != width || w->surface->pixels->height() != height) {
            w->surface->pixels->resize(width, height);
        }
        the_backend().move_surface(w->surface->id, to_backend(w->window_rect));
        return;
    }
    if (!own) {
        // From here on target_of finds the owner's surface for this window.
        w->surface.reset();
        return;
    }
    create_surface(w);
    // A window that is already visible gets no later call for being shown, so its new surface is
    // shown here.
    if (w->style & WS_VISIBLE) show_window_surface(w, true);
}

void show_window_surface(Window* w, bool visible)
{
    // Repeated calls with the same state do not reach the backend.
    if (!w->surface || w->surface->shown == visible) return;
    w->surface->shown = visible;
    the_backend().show_surface(w->surface->id, visible);
}

void raise_window_surface(HWND window)
{
    Window* w = find_window(window);
    if (w && w->surface && w->surface->shown) the_backend().raise_surface(w->surface->id);
}

HWND window_of_surface(backend::SurfaceId surface)
{
    for (HWND top : top_level_order()) {
        Window* w = find_window(top);
        if (w->surface && w->surface->id == surface) return top;
    }
    return 0;
}

// Includes owned windows that share the surface, in z-order from the top, which expose_area needs
// to tell what lies below a window.
std::vector<HWND> windows_in_surface(const Surface* surface)
{
    std::vector<HWND> found;
    for (HWND top : top_level_order()) {
        if (target_of(find_window(top)).surface == surface) found.push_back(top);
    }
    return found;
}

namespace {

// Sends the surface's pixels to the backend with the part that changed, and its colour when
// all of it is one. The framebuffer hands out what the display shows, converted where it was
// drawn on since the last present, so each pixel drawn is converted once and the backend copies
// only the part.
void present_part(Surface* surface, const gdi::IntRect& part, std::optional<uint32_t> colour)
{
    gdi::DisplayPixels image = surface->pixels->display_pixels();
    backend::Rect dirty{part.left, part.top, part.right - part.left, part.bottom - part.top};
    int width = surface->pixels->width();
    int height = surface->pixels->height();
    if (colour)
        the_backend().present_filled(surface->id, image.pixels, width, height, image.pitch, dirty,
                                     *colour);
    else
        the_backend().present(surface->id, image.pixels, width, height, image.pitch, dirty);
}

bool is_empty(const gdi::IntRect& r)
{
    return r.right <= r.left || r.bottom <= r.top;
}

}  // namespace

void present_surface(Surface* surface)
{
    if (!surface) return;
    // Asked before take_dirty, since the colour belongs to the changed part that the next call
    // takes away.
    std::optional<uint32_t> colour = surface->pixels->dirty_colour();
    gdi::IntRect dirty = surface->pixels->take_dirty();
    if (!is_empty(dirty)) present_part(surface, dirty, colour);
}

void present_changes(const Window* window)
{
    // For a window without its own surface this sends the changes of the whole shared surface,
    // other windows' drawing included.
    present_surface(target_of(window).surface);
}

void present_surface_id(backend::SurfaceId surface)
{
    // The backend lost what it showed: all of it is sent again.
    HWND window = window_of_surface(surface);
    Window* w = find_window(window);
    if (!w || !w->surface) return;
    // The pending part is dropped because the full surface follows; otherwise the next present
    // would send it a second time.
    w->surface->pixels->take_dirty();
    present_part(w->surface.get(),
                 gdi::IntRect{0, 0, w->surface->pixels->width(), w->surface->pixels->height()},
                 std::nullopt);
}

void present_all()
{
    for (HWND top : top_level_order()) {
        Window* w = find_window(top);
        // Windows that share a surface are passed over, so each surface is presented once, through
        // the window that holds it.
        if (w && w->surface) present_surface(w->surface.get());
    }
}

}  // namespace user
