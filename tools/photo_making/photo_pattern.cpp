// The photo-like picture: smooth gradients where photos are smooth, lattice noise where they
// have texture, hard edges at the horizon and the sun, and pixel noise everywhere.
#include "photo_pattern.h"

#include <algorithm>
#include <cmath>

namespace photo_making {
namespace {

// A linear congruential generator modulo 2^32. The low bits of such a state repeat soonest, so
// next drops eight and returns 24.
struct Random {
    uint32_t state;
    uint32_t next()
    {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
};

// Smooth noise in 0..1 over a lattice of `cell` pixels, interpolated bilinearly.
class LatticeNoise {
public:
    // Two extra columns and rows leave room for the right and lower neighbours that at reads:
    // width 50 with cell 8 gives 8 columns, and x = 49 reads columns 6 and 7.
    LatticeNoise(int width, int height, int cell, Random& random)
        : m_cell(cell),
          m_columns(width / cell + 2),
          m_values(size_t(m_columns) * (height / cell + 2))
    {
        for (auto& v : m_values) v = float(random.next() & 0xFFFF) / 65535.0f;
    }
    float at(int x, int y) const
    {
        const int cx = x / m_cell;
        const int cy = y / m_cell;
        const float fx = float(x % m_cell) / float(m_cell);
        const float fy = float(y % m_cell) / float(m_cell);
        auto v = [&](int i, int j) { return m_values[size_t(j) * m_columns + i]; };
        const float top = v(cx, cy) + (v(cx + 1, cy) - v(cx, cy)) * fx;
        const float bottom = v(cx, cy + 1) + (v(cx + 1, cy + 1) - v(cx, cy + 1)) * fx;
        return top + (bottom - top) * fy;
    }

private:
    int m_cell;
    // Must stay declared before m_values, whose initialiser uses it.
    int m_columns;
    std::vector<float> m_values;
};

uint8_t clamp_byte(float v)
{
    // Clamping comes first because converting an out-of-range float to uint8_t is undefined.
    return uint8_t(std::clamp(v, 0.0f, 255.0f));
}

}  // namespace

std::vector<uint8_t> PhotoLikePixels(int width, int height, uint32_t seed)
{
    std::vector<uint8_t> pixels(size_t(width) * height * 3);
    Random random{seed};
    // 48 x 32 gives scale 1 and cells of 8 and 1; 1920 x 1080 gives 27, with cells of 216 and 13.
    const int scale = std::max(1, std::min(width, height) / 40);
    // One generator feeds it all, so the order coarse, fine, then pixel grain is part of what a
    // seed produces.
    LatticeNoise coarse(width, height, scale * 8, random);
    LatticeNoise fine(width, height, std::max(1, scale / 2), random);
    const float sun_x = width * 0.72f;
    const float sun_y = height * 0.22f;
    const float sun_r = std::min(width, height) * 0.07f;
    std::vector<float> horizon(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x) {
        const float t = float(x) / float(width);
        // The waves add at most 0.10 either way, so the horizon stays between 0.45 and 0.65 of the
        // height, below the sun, which ends at 0.29 at the lowest.
        horizon[size_t(x)] =
            height * (0.55f + 0.07f * std::sin(t * 7.0f + seed) + 0.03f * std::sin(t * 23.0f));
    }
    for (int y = 0; y < height; ++y) {
        uint8_t* p = pixels.data() + size_t(y) * width * 3;
        const float sky = float(y) / float(height);
        for (int x = 0; x < width; ++x, p += 3) {
            float r, g, b;
            // The cast to int comes before the subtraction, as unsigned values below 6 would wrap;
            // grain runs from -6 to 6.
            const float grain = float(int(random.next() % 13) - 6);
            if (y < horizon[size_t(x)]) {
                const float dx = x - sun_x;
                const float dy = y - sun_y;
                const float cloud = coarse.at(x, y) * 40.0f;
                r = 70 + 150 * sky + cloud;
                g = 120 + 100 * sky + cloud;
                b = 230 - 30 * sky + cloud * 0.5f;
                if (dx * dx + dy * dy < sun_r * sun_r) r = 255, g = 240, b = 190;
            } else {
                const float field = coarse.at(x, y);
                const float texture = fine.at(x, y) * 70.0f;
                r = 60 + 120 * field + texture * 0.6f;
                g = 90 + 80 * (1 - field) + texture;
                b = 30 + 40 * field + texture * 0.3f;
            }
            p[0] = clamp_byte(r + grain);
            p[1] = clamp_byte(g + grain);
            p[2] = clamp_byte(b + grain);
        }
    }
    return pixels;
}

}  // namespace photo_making
