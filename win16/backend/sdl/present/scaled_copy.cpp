// Nearest-pixel scaling of a part of a window: a table of image columns for the part, one image
// row for each window row, and a row that shows the same image row as the one above it copied
// from there.
#include "present/scaled_copy.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace sdl_backend {
namespace {

// The image pixel (-1 for none) that each of count window pixels from first shows, along one
// axis: the image's size stretched over shown_size pixels from shown_start.
std::vector<int> sources(int first, int count, int shown_start, int shown_size, int size)
{
    std::vector<int> found(static_cast<size_t>(count), -1);
    if (shown_size <= 0) {
        return found;
    }
    int64_t step = (static_cast<int64_t>(size) << 16) / shown_size;
    for (int i = 0; i < count; ++i) {
        int64_t index = first + i - shown_start;
        if (index >= 0 && index < shown_size) {
            int64_t source = (step / 2 + index * step) >> 16;
            found[static_cast<size_t>(i)] = static_cast<int>(std::min<int64_t>(source, size - 1));
        }
    }
    return found;
}

// The first window pixel along one axis whose image pixel (as sources() finds it) is at or after
// image_pixel, counted from the start of shown.
int64_t first_showing(int64_t image_pixel, int64_t step, int shown_size, int size)
{
    if (image_pixel <= 0) {
        return 0;
    }
    if (image_pixel >= size) {
        return shown_size;
    }
    // The least i with step / 2 + i * step >= image_pixel * 2^16.
    int64_t wanted = (image_pixel << 16) - step / 2;
    int64_t first = wanted <= 0 ? 0 : (wanted + step - 1) / step;
    return std::min<int64_t>(first, shown_size);
}

struct Span {
    int first;
    int end;
};

// The window pixels along one axis that show image pixels from changed_start on for
// changed_size, the image's size stretched over shown_size pixels from shown_start.
Span pixels_showing(int shown_start, int shown_size, int size, int changed_start, int changed_size)
{
    if (shown_size <= 0 || size <= 0 || changed_size <= 0) {
        return {0, 0};
    }
    int64_t step = (static_cast<int64_t>(size) << 16) / shown_size;
    int64_t first = first_showing(changed_start, step, shown_size, size);
    int64_t end =
        first_showing(static_cast<int64_t>(changed_start) + changed_size, step, shown_size, size);
    return {shown_start + static_cast<int>(first), shown_start + static_cast<int>(end)};
}

}  // namespace

void draw_scaled(SDL_Surface* target, const PresentedImage& image, const SDL_Rect& shown,
                 const SDL_Rect& part)
{
    if (part.w <= 0 || part.h <= 0) {
        return;
    }
    std::vector<int> columns = sources(part.x, part.w, shown.x, shown.w, image.width);
    // The columns that show the image lie together, with black on either side.
    auto first = std::find_if(columns.begin(), columns.end(), [](int c) { return c >= 0; });
    auto last = std::find_if(first, columns.end(), [](int c) { return c < 0; });
    int black_left = static_cast<int>(first - columns.begin());
    int inside = static_cast<int>(last - first);
    std::vector<int> rows = sources(part.y, part.h, shown.y, shown.h, image.height);
    // Rows are made in the target when it holds the same pixels, else converted one by one.
    bool direct = target->format->format == SDL_PIXELFORMAT_RGB888;
    std::vector<uint32_t> converted(direct ? 0 : static_cast<size_t>(part.w));
    size_t row_bytes = static_cast<size_t>(part.w) * target->format->BytesPerPixel;
    const uint8_t* previous_row = nullptr;
    for (int i = 0; i < part.h; ++i) {
        auto* out = static_cast<uint8_t*>(target->pixels) +
                    static_cast<ptrdiff_t>(part.y + i) * target->pitch +
                    static_cast<ptrdiff_t>(part.x) * target->format->BytesPerPixel;
        int source = rows[static_cast<size_t>(i)];
        if (previous_row != nullptr && source == rows[static_cast<size_t>(i - 1)]) {
            std::memcpy(out, previous_row, row_bytes);
            continue;
        }
        uint32_t* line = direct ? reinterpret_cast<uint32_t*>(out) : converted.data();
        if (source < 0) {
            std::fill_n(line, part.w, 0u);
        } else {
            const uint32_t* from = image.pixels + static_cast<ptrdiff_t>(source) * image.pitch;
            const int* column = columns.data() + black_left;
            std::fill_n(line, black_left, 0u);
            for (int x = 0; x < inside; ++x) {
                line[black_left + x] = from[column[x]];
            }
            std::fill_n(line + black_left + inside, part.w - black_left - inside, 0u);
        }
        if (!direct) {
            SDL_ConvertPixels(part.w, 1, SDL_PIXELFORMAT_RGB888, line, part.w * 4,
                              target->format->format, out, target->pitch);
        }
        previous_row = out;
    }
}

SDL_Rect showing(const SDL_Rect& shown, backend::Size image, const backend::Rect& changed,
                 const SDL_Rect& bounds)
{
    Span columns = pixels_showing(shown.x, shown.w, image.width, changed.x, changed.width);
    Span rows = pixels_showing(shown.y, shown.h, image.height, changed.y, changed.height);
    SDL_Rect wanted{columns.first, rows.first, columns.end - columns.first, rows.end - rows.first};
    SDL_Rect part{};
    if (wanted.w <= 0 || wanted.h <= 0 || !SDL_IntersectRect(&wanted, &bounds, &part)) {
        return SDL_Rect{};
    }
    return part;
}

}  // namespace sdl_backend
