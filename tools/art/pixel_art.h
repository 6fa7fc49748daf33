// Hand-placed pixels, for the cursors and the small parts of icons that shapes draw badly, and
// the sixteen colours of the standard VGA palette that the 1992 art was made of.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>

#include "canvas.h"

namespace art {

namespace vga {
inline constexpr uint32_t black = 0xFF000000, maroon = 0xFF800000, green = 0xFF008000,
                          olive = 0xFF808000, navy = 0xFF000080, purple = 0xFF800080,
                          teal = 0xFF008080, grey = 0xFF808080, silver = 0xFFC0C0C0,
                          red = 0xFFFF0000, lime = 0xFF00FF00, yellow = 0xFFFFFF00,
                          blue = 0xFF0000FF, fuchsia = 0xFFFF00FF, aqua = 0xFF00FFFF,
                          white = 0xFFFFFFFF;
}  // namespace vga

using PixelKey = std::map<char, uint32_t>;

// Draws rows of characters with their top left at (x, y): each character is looked up in key;
// a character that the key does not hold leaves its pixel as it was.
void draw_pixel_map(Canvas& canvas, int x, int y, std::initializer_list<const char*> rows,
                    const PixelKey& key);

}  // namespace art
