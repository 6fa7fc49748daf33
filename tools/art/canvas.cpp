/*
 * Shapes are drawn by asking a yes-or-no question about points: each shape hands fill a test, fill
 * turns the answers into a coverage, and blend lays the colour over the pixel. Blend also does the
 * clipping, so shapes may reach past the edges of the canvas. Colours are stored with plain
 * channels, not multiplied by their alpha, which is why blend has to divide by the resulting
 * alpha. Pixel (x, y) covers the square from (x, y) to (x + 1, y + 1), with its centre at + 0.5.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

int channel(uint32_t colour, int shift)
{
    return static_cast<int>((colour >> shift) & 0xFF);
}

int clamp_byte(double v)
{
    return std::clamp(static_cast<int>(std::lround(v)), 0, 255);
}

double distance_to_segment(Point a, Point b, double x, double y)
{
    // The point is projected onto the line through a and b, and t is cut to 0..1 so that beyond an
    // end the distance is measured to that end. This is what rounds the ends of a stroke. When a
    // equals b, t stays 0 and the stroke becomes a dot.
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((x - a.x) * dx + (y - a.y) * dy) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(x - (a.x + t * dx), y - (a.y + t * dy));
}

}  // namespace

uint32_t argb(int a, int r, int g, int b)
{
    return static_cast<uint32_t>(a & 0xFF) << 24 | static_cast<uint32_t>(r & 0xFF) << 16 |
           static_cast<uint32_t>(g & 0xFF) << 8 | static_cast<uint32_t>(b & 0xFF);
}

uint32_t rgb(int r, int g, int b)
{
    return argb(255, r, g, b);
}

uint32_t mix(uint32_t a, uint32_t b, double t)
{
    auto one = [&](int shift) {
        return clamp_byte(channel(a, shift) * (1 - t) + channel(b, shift) * t);
    };
    return argb(one(24), one(16), one(8), one(0));
}

Canvas::Canvas(int width, int height, uint32_t fill)
    : m_width(width), m_height(height), m_pixels(static_cast<size_t>(width) * height, fill)
{
}

void Canvas::set(int x, int y, uint32_t colour)
{
    // Replaces the pixel, alpha included, where blend would mix; positions outside the canvas are
    // ignored.
    if (x >= 0 && y >= 0 && x < m_width && y < m_height) m_pixels[index(x, y)] = colour;
}

void Canvas::blend(int x, int y, uint32_t colour, double coverage)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height || coverage <= 0) return;
    // Source over destination: the pixel beneath counts by its own alpha times what the new colour
    // lets through. Opaque white at coverage 0.5 over a fully transparent pixel gives alpha 128
    // and still pure white, not grey.
    const double alpha = std::min(coverage, 1.0) * channel(colour, 24) / 255.0;
    const uint32_t under = m_pixels[index(x, y)];
    const double under_alpha = channel(under, 24) / 255.0;
    const double out_alpha = alpha + under_alpha * (1 - alpha);
    // Two fully transparent layers would otherwise divide by zero below.
    if (out_alpha <= 0) return;
    auto one = [&](int shift) {
        return clamp_byte(
            (channel(colour, shift) * alpha + channel(under, shift) * under_alpha * (1 - alpha)) /
            out_alpha);
    };
    m_pixels[index(x, y)] = argb(clamp_byte(out_alpha * 255), one(16), one(8), one(0));
}

void Canvas::fill(const std::function<bool(double, double)>& inside, uint32_t colour, bool crisp)
{
    // The samples lie at 1/8, 3/8, 5/8 and 7/8 of the pixel both ways. A vertical edge through the
    // middle of a pixel hits 8 of 16, a coverage of 0.5. The test runs for the whole canvas,
    // however small the shape.
    constexpr int grid = 4;
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            if (crisp) {
                if (inside(x + 0.5, y + 0.5)) blend(x, y, colour);
                continue;
            }
            int hits = 0;
            for (int sy = 0; sy < grid; ++sy)
                for (int sx = 0; sx < grid; ++sx)
                    hits += inside(x + (sx + 0.5) / grid, y + (sy + 0.5) / grid);
            blend(x, y, colour, hits / double(grid * grid));
        }
    }
}

void Canvas::fill_rect(int x, int y, int w, int h, uint32_t colour)
{
    // Whole pixels need no sampling, so this goes straight to blend; a width or height of zero or
    // less draws nothing.
    for (int row = y; row < y + h; ++row)
        for (int column = x; column < x + w; ++column) blend(column, row, colour);
}

void Canvas::fill_ellipse(double cx, double cy, double rx, double ry, uint32_t colour, bool crisp)
{
    fill(
        [=](double x, double y) {
            const double u = (x - cx) / rx, v = (y - cy) / ry;
            return u * u + v * v <= 1.0;
        },
        colour, crisp);
}

void Canvas::fill_polygon(const std::vector<Point>& points, uint32_t colour, bool crisp)
{
    fill([&](double x, double y) { return inside_polygon(points, x, y); }, colour, crisp);
}

void Canvas::line(Point a, Point b, double width, uint32_t colour, bool crisp)
{
    fill([=](double x, double y) { return distance_to_segment(a, b, x, y) <= width / 2; }, colour,
         crisp);
}

void Canvas::draw(const Canvas& other, int x, int y)
{
    for (int row = 0; row < other.height(); ++row)
        for (int column = 0; column < other.width(); ++column)
            blend(x + column, y + row, other.at(column, row));
}

bool inside_polygon(const std::vector<Point>& points, double x, double y)
{
    bool inside = false;
    // Counts the edges crossed by a ray going right from the point; an odd count means inside.
    // Each edge runs from the previous point to this one, starting with the last, so the outline
    // closes itself. With no points the loop does not run.
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Point& p = points[i];
        const Point& q = points[j];
        // Comparing both ends with > counts a corner at exactly this height for one of two edges
        // passing through it, not both. It also rules out level edges, so the division never meets
        // a zero.
        if ((p.y > y) != (q.y > y) && x < (q.x - p.x) * (y - p.y) / (q.y - p.y) + p.x)
            inside = !inside;
    }
    return inside;
}

}  // namespace art
