/*
 * A canvas becomes a bitmap file in two steps: its colours are reduced to a palette with one index
 * a pixel, then headers, palette and rows are written out as bytes. The reduction groups pixels by
 * the top bits of their channels and coarsens that grid until at most 256 groups are left. Alpha
 * is dropped on the way, so a transparent pixel counts by its red, green and blue alone. The file
 * writer relies on the palette having exactly 256 entries, because the sizes and offsets in its
 * headers are fixed on that.
 */
#include "indexed_bitmap.h"

#include <limits>
#include <map>

namespace art {

namespace {

int red(uint32_t c)
{
    return (c >> 16) & 0xFF;
}
int green(uint32_t c)
{
    return (c >> 8) & 0xFF;
}
int blue(uint32_t c)
{
    return c & 0xFF;
}

// The colours of the canvas with their pixel counts, each channel cut to its top bits.
std::map<uint32_t, std::vector<uint32_t>> colour_boxes(const Canvas& canvas, int bits)
{
    // Keeps the top bits of a channel: 5 bits give 0xF8, so values 0 to 7 share one box.
    const uint32_t mask = (0xFFu << (8 - bits)) & 0xFF;
    const uint32_t key_mask = 0xFF000000 | mask << 16 | mask << 8 | mask;
    std::map<uint32_t, std::vector<uint32_t>> boxes;
    // The pixel is stored once for every time it occurs, so common colours weigh more in a box's
    // average.
    for (uint32_t pixel : canvas.pixels()) boxes[(pixel | 0xFF000000) & key_mask].push_back(pixel);
    return boxes;
}

uint32_t average(const std::vector<uint32_t>& colours)
{
    long r = 0, g = 0, b = 0;
    for (uint32_t c : colours) {
        r += red(c);
        g += green(c);
        b += blue(c);
    }
    // Adding half the count rounds to nearest: 10 and 11 average to (21 + 1) / 2 = 11. The list
    // must not be empty; a box exists because a pixel was put into it.
    const long n = static_cast<long>(colours.size());
    return rgb(static_cast<int>((r + n / 2) / n), static_cast<int>((g + n / 2) / n),
               static_cast<int>((b + n / 2) / n));
}

uint8_t nearest(const std::vector<uint32_t>& palette, size_t used, uint32_t colour)
{
    long best = std::numeric_limits<long>::max();
    uint8_t index = 0;
    // Only the entries in use are searched, not the black ones that fill up the table. On a tie
    // the lowest index wins.
    for (size_t i = 0; i < used; ++i) {
        const long dr = red(palette[i]) - red(colour), dg = green(palette[i]) - green(colour),
                   db = blue(palette[i]) - blue(colour);
        const long distance = dr * dr + dg * dg + db * db;
        if (distance < best) {
            best = distance;
            index = static_cast<uint8_t>(i);
        }
    }
    return index;
}

void put16(std::vector<uint8_t>& out, uint32_t v)
{
    // Low byte first, as the bitmap format wants it: put32 writes 0x12345678 as 78 56 34 12.
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

}  // namespace

IndexedImage quantise(const Canvas& canvas)
{
    IndexedImage image{canvas.width(), canvas.height(), {}, {}};
    int bits = 8;
    // Each round regroups the original pixels with one bit less a channel. It ends at 2 bits at
    // the latest, where no more than 4 * 4 * 4 = 64 boxes can exist.
    auto boxes = colour_boxes(canvas, bits);
    while (boxes.size() > 256) boxes = colour_boxes(canvas, --bits);
    for (const auto& box : boxes)
        image.palette.push_back(bits == 8 ? box.first : average(box.second));
    // Taken before the table is padded, so that nearest can tell real entries from filling.
    const size_t used = image.palette.size();
    image.palette.resize(256, rgb(0, 0, 0));
    // Remembers the answer for each distinct pixel, so the palette is searched once a colour and
    // not once a pixel.
    std::map<uint32_t, uint8_t> mapped;
    for (uint32_t pixel : canvas.pixels()) {
        auto found = mapped.find(pixel);
        if (found == mapped.end())
            found = mapped.emplace(pixel, nearest(image.palette, used, pixel)).first;
        image.indices.push_back(found->second);
    }
    return image;
}

std::vector<uint8_t> bitmap_file(const IndexedImage& image)
{
    constexpr uint32_t FILE_HEADER = 14, INFO_HEADER = 40, TABLE = 256 * 4;
    // Rounds the row length up to a multiple of 4: 164 stays 164, 165 becomes 168.
    const uint32_t stride = (static_cast<uint32_t>(image.width) + 3) & ~3u;
    const uint32_t bits_size = stride * static_cast<uint32_t>(image.height);
    std::vector<uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    put32(out, FILE_HEADER + INFO_HEADER + TABLE + bits_size);
    put32(out, 0);
    // The pixels start after both headers and the table, at 14 + 40 + 1024 = 1078.
    put32(out, FILE_HEADER + INFO_HEADER + TABLE);
    put32(out, INFO_HEADER);
    put32(out, static_cast<uint32_t>(image.width));
    // A positive height tells readers that the bottom row comes first, which the loop over the
    // rows must match.
    put32(out, static_cast<uint32_t>(image.height));
    put16(out, 1);  // planes
    put16(out, 8);  // bits a pixel
    put32(out, 0);  // no compression
    put32(out, bits_size);
    put32(out, 0);  // no resolution given
    put32(out, 0);
    put32(out, 256);  // colours used
    put32(out, 0);    // all of them important
    for (uint32_t colour : image.palette) {
        out.push_back(static_cast<uint8_t>(blue(colour)));
        out.push_back(static_cast<uint8_t>(green(colour)));
        out.push_back(static_cast<uint8_t>(red(colour)));
        out.push_back(0);
    }
    for (int row = image.height - 1; row >= 0; --row) {
        const auto first = image.indices.begin() + static_cast<long>(row) * image.width;
        out.insert(out.end(), first, first + image.width);
        // Fills the row with 0 to 3 zero bytes up to the stride.
        out.resize(out.size() + (stride - static_cast<uint32_t>(image.width)), 0);
    }
    return out;
}

}  // namespace art
