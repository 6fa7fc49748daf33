/*
 * Paints back to front on one canvas, where a later layer covers or tints the earlier ones, so the
 * order of the paint steps decides what is seen. A Scene is laid out first from the seed and then
 * only read: it holds the horizon, the shore and the ridge lines by column. Sky and lake take
 * their colours from the same two functions, the lake asking for mirrored rows instead of reading
 * the canvas back. Noise depends only on seed and position, while the sun's place and the
 * scattered dots share one generator, the sun drawing first.
 */
#include "landscape.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "font_text.h"

namespace photos {

namespace {

using art::Canvas;
using art::mix;

// Smooth one-dimensional value noise in 0..1, from a hashed lattice.
double lattice(uint32_t seed, long i)
{
    uint32_t h = seed * 0x9E3779B9u ^ static_cast<uint32_t>(i) * 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    return (h & 0xFFFFFF) / double(0xFFFFFF);
}

double noise(uint32_t seed, double x)
{
    const double cell = std::floor(x);
    // The curve is flat at both ends, so neighbouring cells join without a kink. At t = 0.25 it
    // gives 0.0625 * 2.5 = 0.156, leaving the left lattice point 84 percent of the weight.
    const double t = x - cell, smooth = t * t * (3 - 2 * t);
    const long i = static_cast<long>(cell);
    return lattice(seed, i) * (1 - smooth) + lattice(seed, i + 1) * smooth;
}

double lattice2(uint32_t seed, long i, long j)
{
    return lattice(seed ^ static_cast<uint32_t>(j) * 0x27D4EB2Fu, i);
}

double noise2(uint32_t seed, double x, double y)
{
    const double cx = std::floor(x), cy = std::floor(y);
    const double tx = x - cx, ty = y - cy;
    const double sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    const long i = static_cast<long>(cx), j = static_cast<long>(cy);
    const double top = lattice2(seed, i, j) * (1 - sx) + lattice2(seed, i + 1, j) * sx;
    const double bottom = lattice2(seed, i, j + 1) * (1 - sx) + lattice2(seed, i + 1, j + 1) * sx;
    return top * (1 - sy) + bottom * sy;
}

// Soft clouds: five octaves of two-dimensional noise.
double clouds(uint32_t seed, double x, double y)
{
    // The amplitudes add up to 0.96875; dividing by that total keeps the result in 0..1. Each
    // octave has its own seed, so the finer layers do not repeat the coarse one.
    double sum = 0, amplitude = 0.5, total = 0;
    for (int octave = 0; octave < 5; ++octave) {
        sum += amplitude * noise2(seed + octave, x, y);
        total += amplitude;
        x *= 2.0;
        y *= 2.0;
        amplitude *= 0.5;
    }
    return sum / total;
}

// Four octaves of noise, for ridges that look like hills rather than waves.
double ridge(uint32_t seed, double x)
{
    double sum = 0, amplitude = 0.5, total = 0;
    for (int octave = 0; octave < 4; ++octave) {
        sum += amplitude * noise(seed + octave, x);
        total += amplitude;
        x *= 2.1;
        amplitude *= 0.5;
    }
    return sum / total;
}

// A disc with a soft one-pixel edge; only its bounding box is visited.
void disc(Canvas& canvas, double cx, double cy, double r, uint32_t colour)
{
    for (int y = static_cast<int>(cy - r - 1); y <= static_cast<int>(cy + r + 1); ++y)
        for (int x = static_cast<int>(cx - r - 1); x <= static_cast<int>(cx + r + 1); ++x) {
            // Measured to the pixel's centre. With r = 3 a pixel 2.5 away is covered fully, one 3
            // away by half and one 3.5 away not at all.
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            canvas.blend(x, y, colour, std::clamp(r + 0.5 - d, 0.0, 1.0));
        }
}

// Rows count downwards, so a smaller value is higher up. The vectors hold one row per column and
// are indexed unchecked, so x must stay in 0..width-1.
struct Scene {
    int width, height;
    double horizon, shore;
    std::vector<double> peak_top, far_top, near_top, bank_top;
};

// Spreads the noise's values, which crowd around one half, over the whole range.
double spread(double value)
{
    // 0.28 and less become 0, 0.5 stays 0.5, and 0.72 and more become 1.
    return std::clamp((value - 0.28) / 0.44, 0.0, 1.0);
}

Scene lay_out(int width, int height, uint32_t seed)
{
    Scene scene{width, height, height * 0.60, height * 0.80, {}, {}, {}, {}};
    for (int x = 0; x < width; ++x) {
        const double u = x / double(width);
        // Folds the noise at one half: where it crosses 0.5 the result reaches 1 and drops on both
        // sides, which turns a smooth crossing into a pointed summit. The power of 1.6 below
        // narrows the summits, taking 0.5 to about 0.33.
        const double peak = 1 - std::abs(2 * ridge(seed + 5, u * 2.5) - 1);
        scene.peak_top.push_back(scene.horizon - height * (0.12 + 0.26 * std::pow(peak, 1.6)));
        scene.far_top.push_back(scene.horizon -
                                height * (0.05 + 0.14 * spread(ridge(seed, u * 4))));
        // Near hills rise 0.01 to 0.08 of the height above the horizon and the mountains at least
        // 0.12, so these always show above the near hills; the far hills, at 0.05 to 0.19, can
        // cover them.
        scene.near_top.push_back(scene.horizon -
                                 height * (0.01 + 0.07 * spread(ridge(seed + 17, u * 6))));
        scene.bank_top.push_back(scene.shore + height * 0.04 * ridge(seed + 31, u * 5));
    }
    return scene;
}

uint32_t sky_at(const Scene& scene, const MonthLook& look, double sun_x, double sun_y, double x,
                double y)
{
    // The clamp matters for the lake, whose first row can mirror to just below the horizon, where
    // t would pass 1.
    const double t = std::clamp(y / scene.horizon, 0.0, 1.0);
    uint32_t colour = mix(look.sky_top, look.sky_horizon, std::pow(t, 1.4));
    const double d = std::hypot(x - sun_x, y - sun_y) / scene.height;
    // Distances are in picture heights, so the glow grows with the picture. Its weight is about
    // 0.33 at d = 0.1; the disc's 0.045 is some 35 pixels at a height of 768.
    colour = mix(colour, look.sun, std::clamp(std::exp(-d * 9) * 0.8, 0.0, 1.0));
    if (d < 0.045) colour = look.sun;
    return colour;
}

// The hills at (x, y), or 0 when the point is sky.
uint32_t hills_at(const Scene& scene, const MonthLook& look, int x, double y)
{
    // Tested from the nearest layer to the farthest, since a point can lie below several ridges
    // and the nearest must win.
    if (y >= scene.near_top[x]) {
        const double depth = (y - scene.near_top[x]) / (scene.height * 0.1);
        return mix(look.near_hills, art::rgb(0, 0, 0), std::clamp(depth * 0.25, 0.0, 0.3));
    }
    if (y >= scene.far_top[x]) return mix(look.far_hills, look.sky_horizon, 0.3);
    if (y >= scene.peak_top[x]) {
        // Distant mountains fade into the haze; winter puts snow on their tops.
        const uint32_t rock = mix(look.far_hills, look.sky_horizon, 0.55);
        const bool snowy =
            look.ground == Ground::Snow && y < scene.peak_top[x] + scene.height * 0.03;
        return snowy ? mix(rock, art::rgb(255, 255, 255), 0.7) : rock;
    }
    return 0;
}

void paint_sky_and_hills(Canvas& canvas, const Scene& scene, const MonthLook& look, double sun_x,
                         double sun_y, uint32_t seed)
{
    for (int y = 0; y < static_cast<int>(scene.horizon); ++y)
        for (int x = 0; x < scene.width; ++x) {
            uint32_t colour = hills_at(scene, look, x, y);
            // Hills are asked first, so they hide a low sun. A hill colour must never come out as
            // 0, or its pixel would be painted as sky.
            if (!colour) {
                colour = sky_at(scene, look, sun_x, sun_y, x, y);
                const double cloud = clouds(seed + 101, x / 240.0, y / 60.0);
                // Clouds thin out towards the horizon: a value of 0.7 gives 40 percent white at
                // the top row and 20 percent halfway down.
                const double fade = 1 - y / scene.horizon;
                colour = mix(colour, art::rgb(255, 255, 255),
                             std::clamp((cloud - 0.52) * 2.2 * fade, 0.0, 0.6));
            }
            canvas.set(x, y, colour);
        }
}

// The lake mirrors sky and hills, darkened by the water's colour and broken by ripples.
void paint_lake(Canvas& canvas, const Scene& scene, const MonthLook& look, double sun_x,
                double sun_y)
{
    for (int y = static_cast<int>(scene.horizon); y < scene.height; ++y)
        for (int x = 0; x < scene.width; ++x) {
            // The sideways shift is zero at the horizon and grows below it, up to 4 pixels either
            // way after 100 rows; the inner sine bends the wave fronts.
            const double ripple =
                std::sin(y * 0.9 + std::sin(x * 0.05) * 2) * (y - scene.horizon) * 0.04;
            const int mx = std::clamp(static_cast<int>(x + ripple), 0, scene.width - 1);
            // With the horizon at 460.8, row 500 shows what is at 421.6.
            const double my = 2 * scene.horizon - y;
            uint32_t mirrored = hills_at(scene, look, mx, my);
            if (!mirrored) mirrored = sky_at(scene, look, sun_x, sun_y, mx, my);
            canvas.set(x, y, mix(mirrored, look.water, 0.45));
        }
}

uint32_t ground_colour(const MonthLook& look)
{
    switch (look.ground) {
        case Ground::Snow:
            return art::rgb(236, 242, 250);
        case Ground::Blossom:
            return art::rgb(96, 152, 60);
        case Ground::Meadow:
            return mix(look.near_hills, art::rgb(120, 170, 60), 0.4);
        case Ground::Leaves:
            return art::rgb(150, 92, 40);
    }
    return look.near_hills;
}

void paint_bank(Canvas& canvas, const Scene& scene, const MonthLook& look, uint32_t seed)
{
    const uint32_t base = ground_colour(look);
    for (int x = 0; x < scene.width; ++x)
        for (int y = static_cast<int>(scene.bank_top[x]); y < scene.height; ++y) {
            // The row is part of the seed, so the grain changes from row to row but runs on for
            // some pixels along x.
            const double grain = ridge(seed + 57 + y, x / 6.0) - 0.5;
            const double shade = (y - scene.bank_top[x]) / (scene.height * 0.3);
            uint32_t colour = mix(base, art::rgb(0, 0, 0), std::clamp(shade * 0.35, 0.0, 0.35));
            colour = mix(colour, grain > 0 ? art::rgb(255, 255, 255) : art::rgb(0, 0, 0),
                         std::abs(grain) * 0.18);
            canvas.set(x, y, colour);
        }
}

// What the season scatters: snowflakes, blossom, flowers or falling leaves.
void scatter(Canvas& canvas, const Scene& scene, const MonthLook& look, std::mt19937& random)
{
    std::uniform_real_distribution<double> unit(0, 1);
    // Dot sizes are meant for a height of 768 and scale with the picture; the count stays fixed.
    const double scale = scene.height / 768.0;
    const int count = look.ground == Ground::Snow ? 700 : 260;
    for (int i = 0; i < count; ++i) {
        const double x = unit(random) * scene.width;
        switch (look.ground) {
            case Ground::Snow:
                disc(canvas, x, unit(random) * scene.height, (0.8 + unit(random) * 2.2) * scale,
                     art::argb(200, 255, 255, 255));
                break;
            case Ground::Blossom:
                disc(canvas, x, scene.shore + unit(random) * (scene.height - scene.shore),
                     (1.5 + unit(random) * 2.5) * scale,
                     unit(random) < 0.5 ? art::rgb(255, 190, 215) : art::rgb(255, 245, 250));
                break;
            case Ground::Meadow:
                // The bank's top edge lies at most 0.04 of the height below the shore, so starting
                // 0.05 below it keeps the flowers off the water.
                disc(
                    canvas, x,
                    scene.shore + scene.height * 0.05 + unit(random) * (scene.height - scene.shore),
                    (1.2 + unit(random) * 2) * scale,
                    unit(random) < 0.6 ? art::rgb(255, 220, 60) : art::rgb(250, 250, 250));
                break;
            case Ground::Leaves:
                disc(canvas, x, unit(random) * scene.height, (1.5 + unit(random) * 2.5) * scale,
                     unit(random) < 0.5 ? art::rgb(220, 90, 30) : art::rgb(240, 170, 40));
                break;
        }
    }
}

void write_caption(Canvas& canvas, const std::string& caption)
{
    const int band = canvas.height() / 8;
    canvas.fill_rect(0, canvas.height() - band, canvas.width(), band, art::argb(120, 0, 0, 0));
    const art::Font font("DejaVu Serif:bold", band * 0.6);
    const int x = (canvas.width() - font.width(caption)) / 2;
    const int baseline = canvas.height() - band / 2 + font.ascent() / 3;
    // The black copy goes first, so that the white text lies over it and leaves a shadow.
    font.draw(canvas, caption, x + 2, baseline + 2, art::rgb(0, 0, 0));
    font.draw(canvas, caption, x, baseline, art::rgb(255, 255, 255));
}

}  // namespace

Canvas paint_landscape(int width, int height, const MonthLook& look, uint32_t seed,
                       const std::string& caption)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0, 1);
    Canvas canvas(width, height, art::rgb(0, 0, 0));
    const Scene scene = lay_out(width, height, seed);
    const double sun_x = width * (0.2 + 0.6 * unit(random));
    // A sun_height of 1 puts the sun 0.55 of the height above the horizon. January's 0.25 at a
    // height of 768 gives 460.8 - 105.6, row 355.2.
    const double sun_y = scene.horizon - height * 0.55 * look.sun_height;
    paint_sky_and_hills(canvas, scene, look, sun_x, sun_y, seed);
    paint_lake(canvas, scene, look, sun_x, sun_y);
    paint_bank(canvas, scene, look, seed);
    scatter(canvas, scene, look, random);
    write_caption(canvas, caption);
    return canvas;
}

}  // namespace photos
