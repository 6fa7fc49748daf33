// Presenting a surface's pixels in its native window, scaled when the screen is emulated. Only
// the part that changed is copied into the window's framebuffer and sent to the X server; the
// whole image when the framebuffer does not hold it (a new or resized window, an Expose). A part
// that is all one colour is filled there instead of sent.
#include <algorithm>

#include "scaled_copy.h"
#include "sdl_backend/keeper_handoff.h"
#include "sdl_desktop.h"
#include "x11_fill.h"

namespace sdl_backend {
namespace {

backend::Rect clipped(const backend::Rect& rect, int width, int height)
{
    int left = std::max(rect.x, 0);
    int top = std::max(rect.y, 0);
    int right = std::min(rect.x + rect.width, width);
    int bottom = std::min(rect.y + rect.height, height);
    return {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

// Copies the changed part as it is: the window shows the surface pixel for pixel.
void copy_unscaled(SDL_Surface* target, const PresentedImage& image, const backend::Rect& part,
                   const SDL_Rect& place)
{
    const uint32_t* from = image.pixels + static_cast<ptrdiff_t>(part.y) * image.pitch + part.x;
    auto* to = static_cast<uint8_t*>(target->pixels) +
               static_cast<ptrdiff_t>(place.y + part.y) * target->pitch +
               static_cast<ptrdiff_t>(place.x + part.x) * target->format->BytesPerPixel;
    SDL_ConvertPixels(part.width, part.height, SDL_PIXELFORMAT_RGB888, from, image.pitch * 4,
                      target->format->format, to, target->pitch);
}

bool is_empty(const backend::Rect& rect)
{
    return rect.width <= 0 || rect.height <= 0;
}

// Has the X server fill a rectangle of the window with one colour (0x00RRGGBB), so that the
// pixels need not be sent; true when it did. The window's framebuffer is left as it was.
bool fill_on_server(SDL_Window* window, const SDL_PixelFormat* format, const SDL_Rect& rect,
                    uint32_t colour)
{
    uint32_t pixel = SDL_MapRGB(format, static_cast<Uint8>(colour >> 16),
                                static_cast<Uint8>(colour >> 8), static_cast<Uint8>(colour));
    return x11::fill_rectangle(window, rect, pixel);
}

}  // namespace

void SdlDesktop::present(backend::SurfaceId id, const uint32_t* pixels, int width, int height,
                         int pitch, const backend::Rect& dirty)
{
    present_image(id, PresentedImage{pixels, width, height, pitch}, dirty, std::nullopt);
}

void SdlDesktop::present_filled(backend::SurfaceId id, const uint32_t* pixels, int width,
                                int height, int pitch, const backend::Rect& dirty, uint32_t fill)
{
    present_image(id, PresentedImage{pixels, width, height, pitch}, dirty, fill);
}

void SdlDesktop::present_image(backend::SurfaceId id, const PresentedImage& image,
                               const backend::Rect& dirty, std::optional<uint32_t> fill)
{
    NativeSurface* surface = find(id);
    if (surface == nullptr || image.pixels == nullptr || image.width <= 0 || image.height <= 0 ||
        image.pitch < image.width) {
        return;
    }
    if (surface->image_width != image.width || surface->image_height != image.height) {
        surface->image_width = image.width;
        surface->image_height = image.height;
        surface->stale = true;
    }
    show_image(*surface, image, clipped(dirty, image.width, image.height), fill);
    if (is_locking(*surface)) {
        keeper_handoff::tell_window_up();
    }
    if (!surface->presented) {
        surface->presented = true;
        update_lock();
    }
}

void SdlDesktop::show_image(NativeSurface& surface, const PresentedImage& image,
                            const backend::Rect& changed, std::optional<uint32_t> fill)
{
    SDL_Surface* target = SDL_GetWindowSurface(surface.window);
    if (target == nullptr) {
        return;
    }
    // Where the image stands inside the window.
    backend::Rect window = window_place(surface);
    backend::Rect shown =
        surface.request.full_screen ? m_scale.to_display(surface.request.rect) : window;
    SDL_Rect place{shown.x - window.x, shown.y - window.y, shown.width, shown.height};
    bool pixel_for_pixel = place.w == image.width && place.h == image.height && place.x >= 0 &&
                           place.y >= 0 && place.x + image.width <= target->w &&
                           place.y + image.height <= target->h;
    SDL_Rect whole{0, 0, target->w, target->h};
    if (surface.stale) {
        if (!pixel_for_pixel) {
            draw_scaled(target, image, place, whole);
        } else {
            // Black where the image does not reach, and the whole image.
            if (place.w != target->w || place.h != target->h) {
                SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
            }
            copy_unscaled(target, image, {0, 0, image.width, image.height}, place);
        }
        SDL_UpdateWindowSurface(surface.window);
        surface.stale = false;
        surface.framebuffer_behind = false;
        return;
    }
    if (is_empty(changed)) {
        return;
    }
    SDL_Rect rect{place.x + changed.x, place.y + changed.y, changed.width, changed.height};
    bool whole_image = changed.width == image.width && changed.height == image.height;
    // Scaled, only the whole image maps to a rectangle of the window that is all its colour.
    if (fill && (pixel_for_pixel || whole_image)) {
        if (!pixel_for_pixel && !SDL_IntersectRect(&place, &whole, &rect)) {
            return;
        }
        if (fill_on_server(surface.window, target->format, rect, *fill)) {
            // Filling the framebuffer too would cost as much again; an Expose is answered with
            // the whole image instead.
            surface.framebuffer_behind = true;
            return;
        }
        SDL_FillRect(target, &rect,
                     SDL_MapRGB(target->format, static_cast<Uint8>(*fill >> 16),
                                static_cast<Uint8>(*fill >> 8), static_cast<Uint8>(*fill)));
        SDL_UpdateWindowSurfaceRects(surface.window, &rect, 1);
        return;
    }
    if (pixel_for_pixel) {
        copy_unscaled(target, image, changed, place);
    } else {
        rect = changed_part(m_scale, surface.request.rect, window, changed);
        rect.w = std::min(rect.w, target->w - rect.x);
        rect.h = std::min(rect.h, target->h - rect.y);
        if (rect.w <= 0 || rect.h <= 0) {
            return;
        }
        draw_scaled(target, image, place, rect);
    }
    SDL_UpdateWindowSurfaceRects(surface.window, &rect, 1);
}

bool SdlDesktop::show_again(NativeSurface& surface)
{
    if (surface.stale || surface.framebuffer_behind ||
        SDL_GetWindowSurface(surface.window) == nullptr) {
        surface.stale = true;
        return false;
    }
    SDL_UpdateWindowSurface(surface.window);
    return true;
}

}  // namespace sdl_backend
