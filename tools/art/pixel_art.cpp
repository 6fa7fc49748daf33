/*
 * Stamps rows of characters onto a canvas, one pixel per character; rows may differ in length,
 * since each ends at its own terminator.
 */
#include "pixel_art.h"

namespace art {

void draw_pixel_map(Canvas& canvas, int x, int y, std::initializer_list<const char*> rows,
                    const PixelKey& key)
{
    int row = y;
    for (const char* line : rows) {
        for (int column = 0; line[column] != '\0'; ++column) {
            const auto found = key.find(line[column]);
            if (found != key.end()) canvas.set(x + column, row, found->second);
        }
        ++row;
    }
}

}  // namespace art
