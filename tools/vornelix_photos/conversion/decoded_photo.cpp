// The bound, the room and the orientation of a decoded photo.
#include "decoded_photo.h"

#include <utility>

namespace vornelix_photos {
namespace {

// How an EXIF orientation maps each shown pixel (x', y') back to a stored one: with swap the
// shown x' runs along the stored rows' height, and a flip counts that axis from its far end.
struct Turn {
    bool swap;
    bool flip_x;
    bool flip_y;
};

constexpr Turn TURNS[9] = {
    {false, false, false},  // unused
    {false, false, false},  // 1: as stored
    {false, true, false},   // 2: mirrored left to right
    {false, true, true},    // 3: turned half round
    {false, false, true},   // 4: mirrored top to bottom
    {true, false, false},   // 5: mirrored along the diagonal from the top left
    {true, false, true},    // 6: to be turned a quarter clockwise
    {true, true, true},     // 7: mirrored along the other diagonal
    {true, true, false},    // 8: to be turned a quarter anticlockwise
};

}  // namespace

std::string size_problem(unsigned long long width, unsigned long long height,
                         unsigned long long largest_pixels)
{
    const std::string size = std::to_string(width) + " x " + std::to_string(height) + " pixels";
    if (width == 0 || height == 0) return "holds no pixels (" + size + ")";
    if (width > LARGEST_SIDE || height > LARGEST_SIDE || width * height > largest_pixels)
        return "too large to convert (" + size + ")";
    return {};
}

void make_room(DecodedPhoto& photo, int width, int height)
{
    photo.width = width;
    photo.height = height;
    photo.rgb.assign(size_t(width) * size_t(height) * 3, 0);
}

void apply_orientation(DecodedPhoto& photo, int orientation)
{
    if (orientation < 2 || orientation > 8) return;
    const Turn turn = TURNS[orientation];
    const size_t width = size_t(photo.width);
    const size_t height = size_t(photo.height);
    const size_t shown_width = turn.swap ? height : width;
    const size_t shown_height = turn.swap ? width : height;
    std::vector<uint8_t> shown(photo.rgb.size());
    for (size_t y = 0; y < shown_height; ++y) {
        uint8_t* out = shown.data() + y * shown_width * 3;
        for (size_t x = 0; x < shown_width; ++x, out += 3) {
            size_t from_x = turn.swap ? y : x;
            size_t from_y = turn.swap ? x : y;
            if (turn.flip_x) from_x = width - 1 - from_x;
            if (turn.flip_y) from_y = height - 1 - from_y;
            const uint8_t* in = photo.rgb.data() + (from_y * width + from_x) * 3;
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
        }
    }
    photo.rgb = std::move(shown);
    photo.width = int(shown_width);
    photo.height = int(shown_height);
}

}  // namespace vornelix_photos
