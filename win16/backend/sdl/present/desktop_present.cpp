// Presenting a surface's pixels in its native window, scaled when the screen is emulated. Only
// the part that changed is copied into the window's framebuffer and sent to the X server; the
// whole image when the framebuffer does not hold it (a new or resized window, an Expose). A part
// that is all one colour is filled by the server instead of sent.
#include <algorithm>

#include "keeper_handoff/keeper_handoff.h"
#include "present/scaled_copy.h"
#include "sdl_desktop.h"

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

// Copies the part of the image that lies under part (window coordinates) as it is: the window
// shows the image pixel for pixel at place.
void copy_unscaled(SDL_Surface* target, const PresentedImage& image, const SDL_Rect& part,
                   const SDL_Rect& place)
{
    backend::Rect from_image =
        clipped({part.x - place.x, part.y - place.y, part.w, part.h}, image.width, image.height);
    if (from_image.width <= 0 || from_image.height <= 0) {
        return;
    }
    const uint32_t* from =
        image.pixels + static_cast<ptrdiff_t>(from_image.y) * image.pitch + from_image.x;
    auto* to = static_cast<uint8_t*>(target->pixels) +
               static_cast<ptrdiff_t>(place.y + from_image.y) * target->pitch +
               static_cast<ptrdiff_t>(place.x + from_image.x) * target->format->BytesPerPixel;
    // Whole rows that follow each other in memory on both sides are copied as one block.
    int width = from_image.width;
    int rows = from_image.height;
    if (target->format->format == SDL_PIXELFORMAT_RGB888 && width == image.width &&
        image.pitch * 4 == target->pitch && image.width * 4 == target->pitch) {
        width *= rows;
        rows = 1;
    }
    SDL_ConvertPixels(width, rows, SDL_PIXELFORMAT_RGB888, from, image.pitch * 4,
                      target->format->format, to, target->pitch);
}

bool is_empty(const backend::Rect& rect)
{
    return rect.width <= 0 || rect.height <= 0;
}

Uint32 pixel_of(const SDL_PixelFormat* format, uint32_t colour)
{
    return SDL_MapRGB(format, static_cast<Uint8>(colour >> 16), static_cast<Uint8>(colour >> 8),
                      static_cast<Uint8>(colour));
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
    SDL_Surface* target = window_pixels(surface);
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
        // Black where the image does not reach, and the whole image.
        bool bars = place.w != target->w || place.h != target->h;
        draw_and_send(surface, whole, [&](const SDL_Rect& band) {
            if (!pixel_for_pixel) {
                draw_scaled(target, image, place, band);
                return;
            }
            if (bars) {
                SDL_FillRect(target, &band, SDL_MapRGB(target->format, 0, 0, 0));
            }
            copy_unscaled(target, image, band, place);
        });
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
        Uint32 pixel = pixel_of(target->format, *fill);
        if (surface.framebuffer != nullptr) {
            // Filling the framebuffer too would cost as much as sending it; an Expose is
            // answered with the whole image instead.
            surface.framebuffer->fill_on_server(rect, pixel);
            surface.framebuffer_behind = true;
            return;
        }
        draw_and_send(surface, rect,
                      [&](const SDL_Rect& band) { SDL_FillRect(target, &band, pixel); });
        return;
    }
    if (!pixel_for_pixel) {
        rect = changed_part(m_scale, surface.request.rect, window, changed);
        rect.w = std::min(rect.w, target->w - rect.x);
        rect.h = std::min(rect.h, target->h - rect.y);
        if (rect.w <= 0 || rect.h <= 0) {
            return;
        }
    }
    draw_and_send(surface, rect, [&](const SDL_Rect& band) {
        if (pixel_for_pixel) {
            copy_unscaled(target, image, band, place);
        } else {
            draw_scaled(target, image, place, band);
        }
    });
}

SDL_Surface* SdlDesktop::window_pixels(NativeSurface& surface)
{
    if (surface.sdl_framebuffer) {
        return SDL_GetWindowSurface(surface.window);
    }
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(surface.window, &width, &height);
    const x11::Framebuffer* framebuffer = surface.framebuffer.get();
    if (framebuffer == nullptr || framebuffer->pixels()->w != width ||
        framebuffer->pixels()->h != height) {
        surface.framebuffer = x11::Framebuffer::create(surface.window, width, height);
        surface.stale = true;
        if (surface.framebuffer == nullptr) {
            // A visual whose pixels we cannot lay out: SDL's window surface serves instead.
            surface.sdl_framebuffer = true;
            return SDL_GetWindowSurface(surface.window);
        }
    }
    return surface.framebuffer->pixels();
}

void SdlDesktop::draw_and_send(NativeSurface& surface, const SDL_Rect& part,
                               const std::function<void(const SDL_Rect&)>& draw)
{
    if (surface.framebuffer != nullptr) {
        surface.framebuffer->fill_and_send(part, draw);
        return;
    }
    draw(part);
    SDL_UpdateWindowSurfaceRects(surface.window, &part, 1);
}

bool SdlDesktop::show_again(NativeSurface& surface)
{
    // A framebuffer made again at the window's new size holds nothing yet, which makes it stale.
    if (surface.stale || surface.framebuffer_behind || window_pixels(surface) == nullptr ||
        surface.stale) {
        surface.stale = true;
        return false;
    }
    SDL_Rect whole{0, 0, 0, 0};
    SDL_GetWindowSize(surface.window, &whole.w, &whole.h);
    draw_and_send(surface, whole, [](const SDL_Rect&) {});
    return true;
}

}  // namespace sdl_backend
