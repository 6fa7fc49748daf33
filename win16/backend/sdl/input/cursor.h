// The pointer's look: the platform's cursor image, made as large as the screen's pixels are on
// the desktop, and made again only when the image or the scale changes.
#pragma once

#include <SDL.h>
#include <backend/backend.h>

#include <cstdint>
#include <vector>

#include "present/screen_scale.h"

namespace sdl_backend {

class Cursor {
public:
    Cursor() = default;
    ~Cursor();
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    // Shows the image (null hides the cursor) at the scale's size.
    void set(const backend::CursorImage* cursor, const ScreenScale& scale);
    // The scale changed: the next set makes the cursor again.
    void forget_image() { m_image.clear(); }

private:
    SDL_Cursor* m_cursor = nullptr;
    // The image m_cursor was made from: the platform sets the same cursor on every move.
    std::vector<uint32_t> m_image;
};

}  // namespace sdl_backend
