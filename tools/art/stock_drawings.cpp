/*
 * Draws eight 32 x 32 pictures and returns them as named drawings in a fixed order. Icons are
 * layered from filled shapes, the later ones covering the earlier, so a shadow comes first, then
 * the outline, then face and sign. Cursors come from character maps, whose placement on the canvas
 * has to agree with the hot spot given in stock_drawings; moving a map means moving its hot spot
 * too.
 */
#include "stock_drawings.h"

#include <cmath>
#include <string>

#include "font_text.h"
#include "pixel_art.h"

namespace art {

namespace {

constexpr int SIZE = 32;

Canvas application_icon()
{
    Canvas icon(SIZE, SIZE);
    // The white fill is inset by one pixel to leave a black border; the navy bar takes rows 5 to 8
    // and row 9 underlines it.
    icon.fill_rect(2, 4, 28, 24, vga::black);
    icon.fill_rect(3, 5, 26, 22, vga::white);
    icon.fill_rect(3, 5, 26, 4, vga::navy);
    icon.fill_rect(3, 9, 26, 1, vga::black);
    return icon;
}

// A disc with a black outline over a grey shadow: the face of the message-box icons.
Canvas round_badge(uint32_t face)
{
    Canvas icon(SIZE, SIZE);
    // The shadow shows because it lies 2 pixels further right and down; the face's radius is one
    // less than the black disc's, which leaves the outline.
    icon.fill_ellipse(17.5, 17.5, 13.6, 13.6, vga::grey, true);
    icon.fill_ellipse(15.5, 15.5, 13.6, 13.6, vga::black, true);
    icon.fill_ellipse(15.5, 15.5, 12.6, 12.6, face, true);
    return icon;
}

// Draws one crisp glyph centred on the icon's face.
void centred_glyph(Canvas& icon, const std::string& pattern, double size, const std::string& text,
                   uint32_t colour, int baseline)
{
    const Font font(pattern, size, true);
    // Half the width is rounded up: widths 15 and 16 both start at x = 8.
    const int x = 16 - (font.width(text) + 1) / 2;
    font.draw(icon, text, x, baseline, colour);
}

Canvas hand_icon()
{
    Canvas icon(SIZE, SIZE);
    auto octagon = [](double cx, double cy, double r) {
        std::vector<Point> points;
        for (int i = 0; i < 8; ++i) {
            // Starting at 22.5 degrees puts flat sides, not corners, at the top, bottom, left and
            // right.
            const double angle = M_PI / 8 + i * M_PI / 4;
            points.push_back({cx + r * std::cos(angle), cy + r * std::sin(angle)});
        }
        return points;
    };
    icon.fill_polygon(octagon(17.5, 17.5, 15), vga::grey, true);
    icon.fill_polygon(octagon(15.5, 15.5, 15), vga::black, true);
    icon.fill_polygon(octagon(15.5, 15.5, 14), vga::white, true);
    icon.fill_polygon(octagon(15.5, 15.5, 12.5), vga::red, true);
    // The key has no dot, so dots let the red face show; 21 columns from x = 6 end at x = 26.
    draw_pixel_map(icon, 6, 13,
                   {
                       ".XXX.XXXXX.XXX..XXXX.",
                       "X......X..X...X.X...X",
                       ".XX....X..X...X.XXXX.",
                       "...X...X..X...X.X....",
                       "XXX....X...XXX..X....",
                   },
                   {{'X', vga::white}});
    return icon;
}

Canvas exclamation_icon()
{
    Canvas icon = round_badge(vga::yellow);
    icon.fill_rect(14, 6, 4, 13, vga::black);
    icon.fill_rect(14, 22, 4, 4, vga::black);
    return icon;
}

Canvas question_icon()
{
    Canvas icon = round_badge(vga::lime);
    centred_glyph(icon, "DejaVu Sans:bold", 24, "?", vga::black, 25);
    return icon;
}

Canvas asterisk_icon()
{
    Canvas icon = round_badge(vga::white);
    // The four rectangles form a letter i: dot, upper serif, stem and foot; stem and foot overlap
    // in row 24.
    icon.fill_rect(14, 5, 4, 4, vga::blue);
    icon.fill_rect(11, 11, 7, 3, vga::blue);
    icon.fill_rect(14, 11, 4, 14, vga::blue);
    icon.fill_rect(11, 24, 10, 3, vga::blue);
    return icon;
}

// Here a dot paints white, while a space is not in the key and leaves the pixel untouched, outside
// the outline.
const PixelKey CURSOR_KEY = {{'X', vga::black}, {'.', vga::white}};

Canvas arrow_cursor()
{
    Canvas cursor(SIZE, SIZE);
    // The tip is the map's first character, at (0, 0), the hot spot.
    draw_pixel_map(cursor, 0, 0,
                   {
                       "X",           "XX",         "X.X",        "X..X",      "X...X",
                       "X....X",      "X.....X",    "X......X",   "X.......X", "X........X",
                       "X.....XXXXX", "X..X..X",    "X.X X..X",   "XX  X..X",  "X    X..X",
                       "     X..X",   "      X..X", "      X..X", "       XX",
                   },
                   CURSOR_KEY);
    return cursor;
}

Canvas wait_cursor()
{
    Canvas cursor(SIZE, SIZE);
    draw_pixel_map(
        cursor, 8, 5,
        {
            "XXXXXXXXXXXXXXXX", "X..............X", "XXXXXXXXXXXXXXXX", " X............X",
            " X............X",  " X.XXXXXXXXXX.X",  " X..XXXXXXXX..X",  "  X..XXXXXX..X",
            "   X..XXXX..X",    "    X..XX..X",     "     X.XX.X",      "     X.XX.X",
            "    X...X..X",     "   X....X...X",    "  X.....X....X",   " X......X.....X",
            " X.....XXX....X",  " X...XXXXXXX..X",  " X.XXXXXXXXXXXX",  "XXXXXXXXXXXXXXXX",
            "X..............X", "XXXXXXXXXXXXXXXX",
        },
        CURSOR_KEY);
    return cursor;
}

Canvas ibeam_cursor()
{
    Canvas cursor(SIZE, SIZE);
    // The stem is column 4 of the map and the middle of its 17 rows is row 8: 11 + 4 = 15 and 7 +
    // 8 = 15 give the hot spot (15, 15).
    draw_pixel_map(cursor, 11, 7,
                   {
                       ".........",
                       ".XXX.XXX.",
                       "....X....",
                       "   .X.",
                       "   .X.",
                       "   .X.",
                       "   .X.",
                       "   .X.",
                       "   .X.",
                       "   .X.",
                       "   .X.",
                       "   .X.",
                       "   .X.",
                       "   .X.",
                       "....X....",
                       ".XXX.XXX.",
                       ".........",
                   },
                   CURSOR_KEY);
    return cursor;
}

}  // namespace

std::vector<Drawing> stock_drawings()
{
    std::vector<Drawing> drawings;
    drawings.push_back({"application_icon", application_icon()});
    drawings.push_back({"hand_icon", hand_icon()});
    drawings.push_back({"exclamation_icon", exclamation_icon()});
    drawings.push_back({"question_icon", question_icon()});
    drawings.push_back({"asterisk_icon", asterisk_icon()});
    drawings.push_back({"arrow_cursor", arrow_cursor(), 0, 0});
    drawings.push_back({"wait_cursor", wait_cursor(), 16, 15});
    drawings.push_back({"ibeam_cursor", ibeam_cursor(), 15, 15});
    return drawings;
}

}  // namespace art
