// Black at entry 0 of a 16-colour palette.
#include "black_entry.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace wimjexp {
namespace {

int brightest_channel(const Colour& c)
{
    return std::max({c.r, c.g, c.b});
}

// The index of the one of the two closest colours that is dropped to make room for black.
size_t closest_pair_member(const Palette& colours)
{
    size_t dropped = 0;
    int best = INT_MAX;
    for (size_t i = 0; i < colours.size(); ++i)
        for (size_t j = i + 1; j < colours.size(); ++j) {
            const Colour& a = colours[i];
            int d = colour_distance(a.r, a.g, a.b, colours[j]);
            if (d < best) {
                best = d;
                // Of the two, the brighter one goes: the darker one is nearer the black added.
                dropped = brightest_channel(a) >= brightest_channel(colours[j]) ? i : j;
            }
        }
    return dropped;
}

}  // namespace

Palette with_black_first(Palette colours, size_t limit)
{
    const auto darkest =
        std::min_element(colours.begin(), colours.end(), [](const Colour& a, const Colour& b) {
            return colour_distance(0, 0, 0, a) < colour_distance(0, 0, 0, b);
        });
    if (darkest != colours.end() && brightest_channel(*darkest) <= NEAR_BLACK_LEVEL) {
        std::rotate(colours.begin(), darkest, darkest + 1);
        return colours;
    }
    if (!colours.empty() && colours.size() >= limit)
        colours.erase(colours.begin() + std::ptrdiff_t(closest_pair_member(colours)));
    colours.insert(colours.begin(), Colour{0, 0, 0});
    return colours;
}

}  // namespace wimjexp
