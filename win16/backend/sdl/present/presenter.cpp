// The presenter's paths: a target drawn whole, a part of one colour filled on the server, a
// changed part drawn; each band drawn as the whole image shows there, and sent as it is drawn.
#include "present/presenter.h"

#include <algorithm>

#include "x11/framebuffer.h"

namespace sdl_backend {
namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

SDL_Rect to_sdl(const backend::Rect& rect)
{
    return {rect.x, rect.y, rect.width, rect.height};
}

bool same(const backend::Rect& a, const backend::Rect& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

bool is_empty(const SDL_Rect& rect)
{
    return rect.w <= 0 || rect.h <= 0;
}

backend::Rect clipped(const backend::Rect& rect, int width, int height)
{
    int left = std::max(rect.x, 0);
    int top = std::max(rect.y, 0);
    int right = std::min(rect.x + rect.width, width);
    int bottom = std::min(rect.y + rect.height, height);
    return {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

Uint32 pixel_of(const SDL_PixelFormat* format, uint32_t colour)
{
    return SDL_MapRGB(format, static_cast<Uint8>(colour >> 16), static_cast<Uint8>(colour >> 8),
                      static_cast<Uint8>(colour));
}

// Whether the image stands in the canvas pixel for pixel, all of it inside.
bool pixel_for_pixel(const SDL_Surface* canvas, const PresentedImage& image, const SDL_Rect& shown)
{
    return shown.w == image.width && shown.h == image.height && shown.x >= 0 && shown.y >= 0 &&
           shown.x + shown.w <= canvas->w && shown.y + shown.h <= canvas->h;
}

// Copies the part of the image that lies under part (canvas coordinates) as it is: the canvas
// shows the image pixel for pixel at shown.
void copy_unscaled(SDL_Surface* canvas, const PresentedImage& image, const SDL_Rect& part,
                   const SDL_Rect& shown)
{
    backend::Rect from_image =
        clipped({part.x - shown.x, part.y - shown.y, part.w, part.h}, image.width, image.height);
    if (from_image.width <= 0 || from_image.height <= 0) {
        return;
    }
    const uint32_t* from =
        image.pixels + static_cast<ptrdiff_t>(from_image.y) * image.pitch + from_image.x;
    auto* to = static_cast<uint8_t*>(canvas->pixels) +
               static_cast<ptrdiff_t>(shown.y + from_image.y) * canvas->pitch +
               static_cast<ptrdiff_t>(shown.x + from_image.x) * canvas->format->BytesPerPixel;
    // Whole rows that follow each other in memory on both sides are copied as one block.
    int width = from_image.width;
    int rows = from_image.height;
    if (canvas->format->format == SDL_PIXELFORMAT_RGB888 && width == image.width &&
        image.pitch * 4 == canvas->pitch && image.width * 4 == canvas->pitch) {
        width *= rows;
        rows = 1;
    }
    SDL_ConvertPixels(width, rows, SDL_PIXELFORMAT_RGB888, from, image.pitch * 4,
                      canvas->format->format, to, canvas->pitch);
}

// Fills what of the band lies outside shown with black: above and below it, and beside it.
void black_outside(SDL_Surface* canvas, const SDL_Rect& band, const SDL_Rect& shown)
{
    Uint32 black = SDL_MapRGB(canvas->format, 0, 0, 0);
    SDL_Rect inside{};
    if (!SDL_IntersectRect(&band, &shown, &inside)) {
        SDL_FillRect(canvas, &band, black);
        return;
    }
    int band_bottom = band.y + band.h;
    int band_right = band.x + band.w;
    const SDL_Rect around[] = {
        {band.x, band.y, band.w, inside.y - band.y},
        {band.x, inside.y + inside.h, band.w, band_bottom - inside.y - inside.h},
        {band.x, inside.y, inside.x - band.x, inside.h},
        {inside.x + inside.w, inside.y, band_right - inside.x - inside.w, inside.h},
    };
    for (const SDL_Rect& part : around) {
        if (!is_empty(part)) {
            SDL_FillRect(canvas, &part, black);
        }
    }
}

// Draws a band of the canvas as the whole image shows there: the image where it stands (copied,
// or stretched with the nearest pixel), black around it.
void draw_band(SDL_Surface* canvas, const PresentedImage& image, const SDL_Rect& shown,
               const SDL_Rect& band)
{
    if (!pixel_for_pixel(canvas, image, shown)) {
        draw_scaled(canvas, image, shown, band);
        return;
    }
    black_outside(canvas, band, shown);
    copy_unscaled(canvas, image, band, shown);
}

// The area of SDL's window surface as a surface of its own that shares its pixels; null unless
// the area lies inside the window.
SurfacePtr view_of_window_surface(SDL_Window* window, const backend::Rect& area)
{
    SDL_Surface* whole = SDL_GetWindowSurface(window);
    if (whole == nullptr || area.x < 0 || area.y < 0 || area.width <= 0 || area.height <= 0 ||
        area.x + area.width > whole->w || area.y + area.height > whole->h) {
        return SurfacePtr(nullptr, SDL_FreeSurface);
    }
    auto* corner = static_cast<uint8_t*>(whole->pixels) +
                   static_cast<ptrdiff_t>(area.y) * whole->pitch +
                   static_cast<ptrdiff_t>(area.x) * whole->format->BytesPerPixel;
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormatFrom(corner, area.width, area.height,
                                                         whole->format->BitsPerPixel, whole->pitch,
                                                         whole->format->format),
                      SDL_FreeSurface);
}

}  // namespace

struct Presenter::TargetState {
    // Where the target stood at the last present, and the image's size then.
    Target place;
    int image_width = 0;
    int image_height = 0;
    // The pixels of the target's area: its own framebuffer, or (for a window whose pixels it
    // cannot lay out) a view of SDL's window surface, made again for each present.
    std::unique_ptr<x11::Framebuffer> framebuffer;
    bool window_surface = false;
    SurfacePtr view{nullptr, SDL_FreeSurface};
    // The canvas does not hold the whole image (new, moved, resized, or exposed while behind):
    // the next present draws all of it.
    bool stale = true;
    // The X server filled parts of the target that its canvas does not hold (the window shows
    // the image, the canvas older pixels there): an Expose takes the whole image.
    bool behind = false;

    void move_to(const Target& where)
    {
        if (where.window == place.window && same(where.area, place.area) &&
            same(where.shown, place.shown)) {
            return;
        }
        if (where.window != place.window || !same(where.area, place.area)) {
            framebuffer.reset();
            window_surface = false;
        }
        place = where;
        stale = true;
    }

    // The canvas that prepare_canvas made.
    SDL_Surface* canvas() const
    {
        return framebuffer != nullptr ? framebuffer->pixels() : view.get();
    }

    SDL_Rect shown_on_canvas() const
    {
        return {place.shown.x - place.area.x, place.shown.y - place.area.y, place.shown.width,
                place.shown.height};
    }
};

Presenter::Presenter() = default;
Presenter::~Presenter() = default;

void Presenter::present(TargetId id, const Target& where, const PresentedImage& image,
                        const backend::Rect& changed, std::optional<uint32_t> fill)
{
    if (image.pixels == nullptr || image.width <= 0 || image.height <= 0 ||
        image.pitch < image.width) {
        return;
    }
    TargetState& target = settle(id, where, image);
    SDL_Surface* canvas = prepare_canvas(target);
    if (canvas == nullptr) {
        return;
    }
    if (target.stale) {
        draw_everything(target, image);
        return;
    }
    SDL_Rect part =
        showing(target.shown_on_canvas(), {image.width, image.height},
                clipped(changed, image.width, image.height), {0, 0, canvas->w, canvas->h});
    if (is_empty(part)) {
        return;
    }
    if (fill) {
        fill_part(target, part, *fill);
        return;
    }
    draw_part(target, image, part);
}

bool Presenter::show_again(TargetId id, const Target& where)
{
    auto at = m_targets.find(id);
    if (at == m_targets.end()) {
        return false;
    }
    TargetState& target = at->second;
    target.move_to(where);
    // A canvas made anew holds nothing yet, which makes the target stale.
    SDL_Surface* canvas = target.stale || target.behind ? nullptr : prepare_canvas(target);
    if (canvas == nullptr || target.stale) {
        target.stale = true;
        return false;
    }
    draw_and_send(target, {0, 0, canvas->w, canvas->h}, [](const SDL_Rect&) {});
    return true;
}

void Presenter::make_stale(TargetId id)
{
    auto at = m_targets.find(id);
    if (at != m_targets.end()) {
        at->second.stale = true;
    }
}

void Presenter::forget(TargetId id)
{
    m_targets.erase(id);
}

void Presenter::fill_window(SDL_Window* window, backend::Size size, uint32_t colour)
{
    x11::fill_on_server(window, {0, 0, size.width, size.height}, colour);
}

void Presenter::fill_window_part(SDL_Window* window, const backend::Rect& part, uint32_t colour)
{
    x11::fill_on_server(window, to_sdl(part), colour);
}

Presenter::TargetState& Presenter::settle(TargetId id, const Target& where,
                                          const PresentedImage& image)
{
    TargetState& target = m_targets[id];
    target.move_to(where);
    if (target.image_width != image.width || target.image_height != image.height) {
        target.image_width = image.width;
        target.image_height = image.height;
        target.stale = true;
    }
    return target;
}

SDL_Surface* Presenter::prepare_canvas(TargetState& target)
{
    if (!target.window_surface && target.framebuffer == nullptr) {
        target.framebuffer =
            x11::Framebuffer::create(target.place.window, to_sdl(target.place.area));
        target.stale = true;
        // A window whose pixels cannot be laid out in a framebuffer of ours: SDL's window
        // surface serves instead.
        target.window_surface = target.framebuffer == nullptr;
    }
    if (target.window_surface) {
        target.view = view_of_window_surface(target.place.window, target.place.area);
        return target.view.get();
    }
    return target.framebuffer->pixels();
}

void Presenter::draw_everything(TargetState& target, const PresentedImage& image)
{
    SDL_Surface* canvas = target.canvas();
    SDL_Rect shown = target.shown_on_canvas();
    draw_and_send(target, {0, 0, canvas->w, canvas->h},
                  [&](const SDL_Rect& band) { draw_band(canvas, image, shown, band); });
    target.stale = false;
    target.behind = false;
}

void Presenter::fill_part(TargetState& target, const SDL_Rect& part, uint32_t colour)
{
    SDL_Surface* canvas = target.canvas();
    Uint32 pixel = pixel_of(canvas->format, colour);
    if (target.framebuffer != nullptr) {
        // Filling the framebuffer too would cost as much as sending it; an Expose is answered
        // with the whole image instead.
        target.framebuffer->fill_on_server(part, pixel);
        target.behind = true;
        return;
    }
    draw_and_send(target, part, [&](const SDL_Rect& band) { SDL_FillRect(canvas, &band, pixel); });
}

void Presenter::draw_part(TargetState& target, const PresentedImage& image, const SDL_Rect& part)
{
    SDL_Surface* canvas = target.canvas();
    SDL_Rect shown = target.shown_on_canvas();
    draw_and_send(target, part,
                  [&](const SDL_Rect& band) { draw_band(canvas, image, shown, band); });
}

void Presenter::draw_and_send(TargetState& target, const SDL_Rect& part,
                              const std::function<void(const SDL_Rect&)>& draw)
{
    if (target.framebuffer != nullptr) {
        target.framebuffer->fill_and_send(part, draw);
        return;
    }
    draw(part);
    SDL_Rect in_window{target.place.area.x + part.x, target.place.area.y + part.y, part.w, part.h};
    SDL_UpdateWindowSurfaceRects(target.place.window, &in_window, 1);
}

}  // namespace sdl_backend
