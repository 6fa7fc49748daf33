/*
 * Composes two pictures on in-memory canvases and returns each as a Drawing, a name with its
 * canvas. They are painted back to front: later calls cover earlier ones, which is how shadows,
 * outlines and frames arise, so the order of the calls is part of the picture.
 */
#include "saver_drawings.h"

#include <algorithm>
#include <cmath>

#include "font_text.h"
#include "pixel_art.h"

namespace art {

namespace {

constexpr int LOADING_WIDTH = 164, LOADING_HEIGHT = 72;
constexpr int BAND_TOP = 52;
// The loading screen is filled with pure blue; the bitmap's top part matches it.
constexpr uint32_t SCREEN_BLUE = 0xFF0000FF;

// A small sun rising over a hill, drawn left of the name.
void draw_emblem(Canvas& canvas, double cx, double cy)
{
    for (int ray = 0; ray < 12; ++ray) {
        const double angle = ray * M_PI / 6;
        canvas.line({cx + 8 * std::cos(angle), cy + 8 * std::sin(angle)},
                    {cx + 12 * std::cos(angle), cy + 12 * std::sin(angle)}, 1.5, rgb(255, 214, 64));
    }
    canvas.fill_ellipse(cx, cy, 6.5, 6.5, rgb(255, 190, 40));
    canvas.fill_ellipse(cx - 2, cy - 2, 3.5, 3.5, rgb(255, 236, 150));
}

void draw_logo(Canvas& canvas)
{
    const Font font("DejaVu Serif:bold:italic", 25);
    const std::string name = "Brevanto";
    constexpr int EMBLEM = 30;
    // Emblem and name are centred as one block: a name 100 pixels wide gives left = (164 - 30 -
    // 100) / 2 = 17, and its text starts at x = 47.
    const int left = (LOADING_WIDTH - EMBLEM - font.width(name)) / 2;
    draw_emblem(canvas, left + 13, 24);
    const int x = left + EMBLEM;
    const int baseline = 34;
    font.draw(canvas, name, x + 2, baseline + 2, rgb(0, 0, 96));
    font.draw(canvas, name, x, baseline, [](int, int y) {
        // t is 0 down to y = 12 and 1 from y = 34, the baseline; y = 23 gives 0.5.
        const double t = std::clamp((y - 12) / 22.0, 0.0, 1.0);
        return mix(rgb(255, 255, 255), rgb(255, 200, 60), t);
    });
    canvas.fill_rect(x, baseline + 7, font.width(name), 1, rgb(255, 200, 60));
}

void draw_band(Canvas& canvas)
{
    canvas.fill_rect(0, BAND_TOP, LOADING_WIDTH, LOADING_HEIGHT - BAND_TOP, vga::white);
    const Font font("DejaVu Sans", 11);
    const std::string line = "Screen saver loading...";
    const int x = (LOADING_WIDTH - font.width(line)) / 2;
    font.draw(canvas, line, x, BAND_TOP + 14, vga::black);
}

}  // namespace

Drawing loading_bitmap()
{
    Canvas canvas(LOADING_WIDTH, LOADING_HEIGHT, SCREEN_BLUE);
    draw_logo(canvas);
    draw_band(canvas);
    return {"loading_bitmap", canvas};
}

Drawing saver_icon()
{
    Canvas icon(32, 32);
    icon.fill_rect(3, 4, 27, 26, vga::grey);
    icon.fill_rect(1, 2, 27, 26, vga::black);
    icon.fill_rect(2, 3, 25, 24, vga::white);
    icon.fill_rect(2, 3, 25, 5, vga::red);
    // The rings go on after the sheet because they overlap its top border at y = 2 and the red
    // strip at y = 3.
    for (int ring : {7, 14, 21})
        draw_pixel_map(icon, ring, 0, {"XX", "XX", "..", "XX"},
                       {{'X', vga::black}, {'.', vga::silver}});
    // The photo on the sheet: sky, sun and two hills, framed in black.
    Canvas photo(19, 13, vga::aqua);
    photo.fill_ellipse(14.5, 3.5, 2.5, 2.5, vga::yellow, true);
    photo.fill_ellipse(4, 15, 9, 7, vga::green, true);
    photo.fill_ellipse(15, 16, 9, 6, vga::lime, true);
    // One pixel larger than the 19 x 13 photo on each side, which leaves the frame.
    icon.fill_rect(4, 10, 21, 15, vga::black);
    icon.draw(photo, 5, 11);
    return {"saver_icon", icon};
}

}  // namespace art
