// The cursor: its image, its display count and its position. SetCursorPos clamps each
// coordinate to the screen on its own, so that a move at an edge can take effect in one
// coordinate or in none; GetCursorPos reports the platform's own position.
#include <algorithm>
#include <vector>

#include "art/icons.h"
#include "kernel/runtime.h"
#include "messages/cursor_state.h"
#include "messages/input.h"
#include "system/scaled_look.h"
#include "win16/user.h"

namespace user {

namespace {

HCURSOR s_cursor = 0;
int16_t s_show_count = 0;
// The cursor's image enlarged by the art's factor, while the backend shows it.
std::vector<uint32_t> s_enlarged;

backend::CursorImage enlarged(const ICONDATA& image, int factor)
{
    s_enlarged.resize(size_t(image.width) * factor * image.height * factor);
    const int width = image.width * factor;
    for (int y = 0; y < image.height * factor; ++y) {
        for (int x = 0; x < width; ++x) {
            s_enlarged[size_t(y) * width + x] =
                image.pixels[(y / factor) * image.width + x / factor];
        }
    }
    return backend::CursorImage{width, image.height * factor, image.hotX * factor,
                                image.hotY * factor, s_enlarged.data()};
}

void show_on_backend()
{
    const ICONDATA* image = s_show_count >= 0 ? icon_image(s_cursor) : nullptr;
    if (!image || !image->pixels) {
        kernel::platform_backend().set_cursor(nullptr);
        return;
    }
    const int factor = art_factor();
    backend::CursorImage cursor =
        factor > 1 ? enlarged(*image, factor)
                   : backend::CursorImage{image->width, image->height, image->hotX, image->hotY,
                                          image->pixels};
    kernel::platform_backend().set_cursor(&cursor);
}

}  // namespace

void reset_cursor()
{
    s_cursor = 0;
    s_show_count = 0;
}

}  // namespace user

HCURSOR WINAPI SetCursor(HCURSOR cursor)
{
    HCURSOR previous = user::s_cursor;
    // The backend is told every time: at the start it shows its own pointer whatever s_cursor says.
    user::s_cursor = cursor;
    user::show_on_backend();
    return previous;
}

HCURSOR WINAPI GetCursor(void)
{
    return user::s_cursor;
}

int16_t WINAPI ShowCursor(BOOL show)
{
    user::s_show_count = int16_t(user::s_show_count + (show ? 1 : -1));
    user::show_on_backend();
    return user::s_show_count;
}

void WINAPI GetCursorPos(POINT* point)
{
    if (point) *point = user::cursor_position();
}

void WINAPI SetCursorPos(int16_t x, int16_t y)
{
    int16_t right = int16_t(GetSystemMetrics(SM_CXSCREEN) - 1);
    int16_t bottom = int16_t(GetSystemMetrics(SM_CYSCREEN) - 1);
    POINT clamped{std::clamp<int16_t>(x, 0, std::max<int16_t>(right, 0)),
                  std::clamp<int16_t>(y, 0, std::max<int16_t>(bottom, 0))};
    user::set_cursor_position(clamped);
    kernel::platform_backend().set_cursor_pos(clamped.x, clamped.y);
}

void WINAPI MessageBeep(UINT) {}
