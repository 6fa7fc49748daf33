// Making SDL's colour cursor of the platform's cursor image, scaled with the screen.
#include "input/cursor.h"

#include <algorithm>

namespace sdl_backend {
namespace {

// Returns null when either surface or the cursor itself cannot be made; the caller owns the
// result.
SDL_Cursor* make_cursor(const backend::CursorImage& cursor, const ScreenScale& scale)
{
    // SDL wraps the caller's pixels without copying them, so they must stay valid until this
    // surface is freed.
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(cursor.pixels), cursor.width, cursor.height, 32, cursor.width * 4,
        SDL_PIXELFORMAT_ARGB8888);
    if (pixels == nullptr) {
        return nullptr;
    }
    // A side that scales to 0 still gets one pixel.
    SDL_Rect size{0, 0, std::max(scale.to_display_length(cursor.width), 1),
                  std::max(scale.to_display_length(cursor.height), 1)};
    SDL_Surface* shown =
        SDL_CreateRGBSurfaceWithFormat(0, size.w, size.h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Cursor* made = nullptr;
    if (shown != nullptr) {
        // Copies alpha as it is; blending onto the empty surface would darken half-transparent
        // pixels.
        SDL_SetSurfaceBlendMode(pixels, SDL_BLENDMODE_NONE);
        SDL_BlitScaled(pixels, nullptr, shown, &size);
        made = SDL_CreateColorCursor(shown, scale.to_display_length(cursor.hot_x),
                                     scale.to_display_length(cursor.hot_y));
        SDL_FreeSurface(shown);
    }
    SDL_FreeSurface(pixels);
    return made;
}

}  // namespace

Cursor::~Cursor()
{
    if (m_cursor != nullptr) {
        SDL_FreeCursor(m_cursor);
    }
}

void Cursor::set(const backend::CursorImage* cursor, const ScreenScale& scale)
{
    if (cursor == nullptr || cursor->pixels == nullptr || cursor->width <= 0 ||
        cursor->height <= 0) {
        SDL_ShowCursor(SDL_DISABLE);
        return;
    }
    // The sizes lead the key because pixels alone are ambiguous: 2 x 8 and 4 x 4 images both hold
    // 16.
    std::vector<uint32_t> image{
        static_cast<uint32_t>(cursor->width), static_cast<uint32_t>(cursor->height),
        static_cast<uint32_t>(cursor->hot_x), static_cast<uint32_t>(cursor->hot_y)};
    image.insert(image.end(), cursor->pixels, cursor->pixels + cursor->width * cursor->height);
    // The key has at least five entries, so it never equals an emptied m_image.
    if (image != m_image) {
        SDL_Cursor* made = make_cursor(*cursor, scale);
        if (made == nullptr) {
            // The old cursor and key stay, so the next call tries again.
            return;
        }
        // Set before the old one is freed, since SDL falls back to its default cursor when the
        // current one is freed.
        SDL_SetCursor(made);
        if (m_cursor != nullptr) {
            SDL_FreeCursor(m_cursor);
        }
        m_cursor = made;
        m_image = std::move(image);
    }
    // Needed for an unchanged image too, as a null cursor may have hidden it.
    SDL_ShowCursor(SDL_ENABLE);
}

}  // namespace sdl_backend
