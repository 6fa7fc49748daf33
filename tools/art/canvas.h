// A canvas of 0xAARRGGBB pixels and the few shapes the art tools draw with. Shapes are filled
// by coverage: each pixel is sampled on a 4 x 4 grid, so edges are smooth unless a shape is
// drawn with crisp set to true (icons and cursors of 1992 had hard edges).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace art {

struct Point {
    double x, y;
};

uint32_t argb(int a, int r, int g, int b);
uint32_t rgb(int r, int g, int b);
// Mixes two colours: t = 0 gives a, t = 1 gives b (alpha mixed too).
uint32_t mix(uint32_t a, uint32_t b, double t);

class Canvas {
public:
    Canvas(int width, int height, uint32_t fill = 0);

    int width() const { return m_width; }
    int height() const { return m_height; }
    uint32_t at(int x, int y) const { return m_pixels[index(x, y)]; }
    void set(int x, int y, uint32_t colour);
    // Lays colour over the pixel with the given coverage (0..1) times the colour's alpha.
    void blend(int x, int y, uint32_t colour, double coverage = 1.0);
    const std::vector<uint32_t>& pixels() const { return m_pixels; }

    // Fills every pixel whose area lies (partly) inside the shape inside(x, y).
    void fill(const std::function<bool(double, double)>& inside, uint32_t colour,
              bool crisp = false);
    void fill_rect(int x, int y, int w, int h, uint32_t colour);
    void fill_ellipse(double cx, double cy, double rx, double ry, uint32_t colour,
                      bool crisp = false);
    void fill_polygon(const std::vector<Point>& points, uint32_t colour, bool crisp = false);
    // A straight stroke of the given width with round ends.
    void line(Point a, Point b, double width, uint32_t colour, bool crisp = false);
    // Lays another canvas over this one at (x, y), alpha blended.
    void draw(const Canvas& other, int x, int y);

private:
    size_t index(int x, int y) const { return static_cast<size_t>(y) * m_width + x; }

    int m_width, m_height;
    std::vector<uint32_t> m_pixels;
};

bool inside_polygon(const std::vector<Point>& points, double x, double y);

}  // namespace art
