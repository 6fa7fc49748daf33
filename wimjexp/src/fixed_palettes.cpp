// The palettes used when no palette is made for the photo.
#include "colour.h"

namespace wimjexp {

const Palette& vga_palette()
{
    static const Palette colours = {
        {0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
        {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
        {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
        {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
    };
    return colours;
}

const Palette& fixed_palette_256()
{
    static const Palette colours = [] {
        Palette p = vga_palette();
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b)
                    p.push_back({uint8_t(r * 51), uint8_t(g * 51), uint8_t(b * 51)});
        // The cube has six greys; these 24, evenly spread, give smooth grey ramps.
        for (int i = 0; i < 24; ++i) {
            auto level = uint8_t((2 * i + 1) * 255 / 48);
            p.push_back({level, level, level});
        }
        return p;
    }();
    return colours;
}

}  // namespace wimjexp
