// Drawing an emulated screen's pixels into a window of the display, scaled up with the nearest
// pixel: the part of the window that changed is drawn alone, as the whole would show it.
#pragma once

#include <SDL.h>
#include <backend/backend.h>

#include <cstdint>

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

// The part of a target (inside bounds, in the coordinates of shown) whose pixels show a pixel of
// changed (on the image) when the image is stretched over shown as draw_scaled stretches it:
// exactly those pixels, so that a part of one colour maps to a part of one colour. Pixel for
// pixel (shown as large as the image) that is changed moved to shown's corner.
SDL_Rect showing(const SDL_Rect& shown, backend::Size image, const backend::Rect& changed,
                 const SDL_Rect& bounds);

}  // namespace sdl_backend
