// Drawing an emulated screen's pixels into a window of the display, scaled up with the nearest
// pixel: the part of the window that changed is drawn alone, as the whole would show it.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "present/screen_scale.h"

namespace sdl_backend {

// The platform's pixels of one surface as presented: 0x00RRGGBB, pitch in pixels.
struct PresentedImage {
    const uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
};

// Draws part (window coordinates, inside the target) of the image stretched over shown (window
// coordinates), black outside shown. Window pixel i of shown shows image pixel
// (step / 2 + i * step) / 2^16, step being 2^16 * image size / shown size rounded down: the 16.16
// fixed-point nearest-pixel rule of SDL's own scaled blit, so that a part drawn alone matches the
// whole drawn by either.
void draw_scaled(SDL_Surface* target, const PresentedImage& image, const SDL_Rect& shown,
                 const SDL_Rect& part);

// The part of a scaled window (inside it, window coordinates) to draw again when changed (on the
// surface) changed: the desktop pixels over it, rounding outward, and one more on each side, as
// the nearest-pixel rule rounds a hair below the middle of a pixel. surface: where the surface
// stands on the screen; window: where its window stands on the desktop.
SDL_Rect changed_part(const ScreenScale& scale, const backend::Rect& surface,
                      const backend::Rect& window, const backend::Rect& changed);

}  // namespace sdl_backend
