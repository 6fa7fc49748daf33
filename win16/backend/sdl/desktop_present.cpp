// Presenting a surface's pixels in its native window, scaled when the screen is emulated.
#include <algorithm>

#include "sdl_backend/keeper_handoff.h"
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

// Copies the changed part as it is: the window shows the surface pixel for pixel.
void copy_unscaled(SDL_Surface* target, const uint32_t* pixels, int pitch,
                   const backend::Rect& part, const SDL_Rect& place)
{
    const uint32_t* from = pixels + static_cast<ptrdiff_t>(part.y) * pitch + part.x;
    auto* to = static_cast<uint8_t*>(target->pixels) +
               static_cast<ptrdiff_t>(place.y + part.y) * target->pitch +
               static_cast<ptrdiff_t>(place.x + part.x) * target->format->BytesPerPixel;
    SDL_ConvertPixels(part.width, part.height, SDL_PIXELFORMAT_RGB888, from, pitch * 4,
                      target->format->format, to, target->pitch);
}

// Draws the whole image into place with square pixels, and black around it.
void copy_scaled(SDL_Surface* target, const uint32_t* pixels, int width, int height, int pitch,
                 SDL_Rect place)
{
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(pixels), width, height, 32, pitch * 4, SDL_PIXELFORMAT_RGB888);
    if (image == nullptr) {
        return;
    }
    SDL_SetSurfaceBlendMode(image, SDL_BLENDMODE_NONE);
    SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
    SDL_BlitScaled(image, nullptr, target, &place);
    SDL_FreeSurface(image);
}

}  // namespace

void SdlDesktop::present(backend::SurfaceId id, const uint32_t* pixels, int width, int height,
                         int pitch, const backend::Rect& dirty)
{
    NativeSurface* surface = find(id);
    if (surface == nullptr || pixels == nullptr || width <= 0 || height <= 0 || pitch < width) {
        return;
    }
    backend::Rect part = clipped(dirty, width, height);
    if (surface->image_width != width || surface->image_height != height) {
        surface->image.assign(static_cast<size_t>(width) * height, 0);
        surface->image_width = width;
        surface->image_height = height;
        part = {0, 0, width, height};
    }
    for (int row = part.y; row < part.y + part.height; ++row) {
        std::copy_n(pixels + static_cast<ptrdiff_t>(row) * pitch + part.x, part.width,
                    surface->image.begin() + static_cast<ptrdiff_t>(row) * width + part.x);
    }
    show_image(*surface, part);
    if (is_locking(*surface)) {
        keeper_handoff::tell_window_up();
    }
    if (!surface->presented) {
        surface->presented = true;
        update_lock();
    }
}

void SdlDesktop::show_image(NativeSurface& surface, const backend::Rect& changed)
{
    SDL_Surface* target = SDL_GetWindowSurface(surface.window);
    if (target == nullptr || surface.image.empty()) {
        return;
    }
    int width = surface.image_width;
    int height = surface.image_height;
    const uint32_t* pixels = surface.image.data();
    // Where the image stands inside the window.
    backend::Rect window = window_place(surface);
    backend::Rect shown = surface.request.full_screen ? m_scale.to_display(surface.request.rect) : window;
    SDL_Rect place{shown.x - window.x, shown.y - window.y, shown.width, shown.height};
    bool pixel_for_pixel = place.w == width && place.h == height && place.x >= 0 && place.y >= 0 &&
                           place.x + width <= target->w && place.y + height <= target->h;
    if (!pixel_for_pixel) {
        copy_scaled(target, pixels, width, height, width, place);
        SDL_UpdateWindowSurface(surface.window);
    } else if (surface.stale) {
        // Black where the image does not reach, and the whole image.
        SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
        copy_unscaled(target, pixels, width, {0, 0, width, height}, place);
        SDL_UpdateWindowSurface(surface.window);
    } else if (changed.width > 0 && changed.height > 0) {
        copy_unscaled(target, pixels, width, changed, place);
        SDL_Rect rect{place.x + changed.x, place.y + changed.y, changed.width, changed.height};
        SDL_UpdateWindowSurfaceRects(surface.window, &rect, 1);
    }
    surface.stale = false;
}

}  // namespace sdl_backend
