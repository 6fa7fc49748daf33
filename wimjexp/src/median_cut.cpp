// Median cut over the populated cells of the histogram. A box is a range of the cell list; a
// cut sorts the range along the axis where the box's colours spread most (weighted as the
// colour distance weighs them) and splits it where half of its pixels lie on each side. The box
// to cut next is the one with the largest squared error about its mean.
#include "median_cut.h"

#include <algorithm>
#include <array>

namespace wimjexp {
namespace {

struct Cell {
    std::array<uint8_t, 3> at;  // 0..31, 0..63, 0..31
    uint32_t count;
};

// Cell units in colour units (8, 4, 8), times the square root of the distance weights (2, 4, 1).
constexpr std::array<double, 3> AXIS_SCALE = {8 * 1.414, 4 * 2.0, 8 * 1.0};

struct Box {
    size_t begin;
    size_t end;
    uint64_t pixels = 0;
    int axis = 0;        // of the largest spread
    double error = 0.0;  // 0: cannot be cut
};

Box measure(const std::vector<Cell>& cells, size_t begin, size_t end)
{
    Box box{begin, end};
    std::array<double, 3> sum = {0, 0, 0};
    std::array<double, 3> squares = {0, 0, 0};
    for (size_t i = begin; i < end; ++i) {
        const double n = cells[i].count;
        box.pixels += cells[i].count;
        for (int a = 0; a < 3; ++a) {
            const double v = cells[i].at[a] * AXIS_SCALE[a];
            sum[a] += n * v;
            squares[a] += n * v * v;
        }
    }
    if (end - begin < 2) return box;  // one cell: nothing to cut
    double widest = -1.0;
    for (int a = 0; a < 3; ++a) {
        const double spread = squares[a] - sum[a] * sum[a] / double(box.pixels);
        box.error += spread;
        if (spread > widest) {
            widest = spread;
            box.axis = a;
        }
    }
    // Cells of one box can differ along an axis with no spread left by rounding.
    box.error = std::max(box.error, 1e-9);
    return box;
}

// Splits the box in two at its median along its axis; both halves keep at least one cell.
std::pair<Box, Box> cut(std::vector<Cell>& cells, const Box& box)
{
    const int a = box.axis;
    std::sort(cells.begin() + long(box.begin), cells.begin() + long(box.end),
              [a](const Cell& x, const Cell& y) { return x.at[a] < y.at[a]; });
    size_t best = box.begin + 1;
    uint64_t best_gap = UINT64_MAX;
    uint64_t below = 0;
    for (size_t i = box.begin; i + 1 < box.end; ++i) {
        below += cells[i].count;
        if (cells[i].at[a] == cells[i + 1].at[a])
            continue;  // a cut between equal values would not separate them
        uint64_t above = box.pixels - below;
        uint64_t gap = below > above ? below - above : above - below;
        if (gap < best_gap) {
            best_gap = gap;
            best = i + 1;
        }
    }
    return {measure(cells, box.begin, best), measure(cells, best, box.end)};
}

Colour mean_colour(const std::vector<Cell>& cells, const Box& box)
{
    // Each cell stands for the colour at its centre.
    std::array<uint64_t, 3> sum = {0, 0, 0};
    constexpr std::array<int, 3> shift = {3, 2, 3};
    for (size_t i = box.begin; i < box.end; ++i)
        for (int a = 0; a < 3; ++a)
            sum[a] +=
                uint64_t((cells[i].at[a] << shift[a]) + (1 << (shift[a] - 1))) * cells[i].count;
    auto mean = [&](int a) { return uint8_t((sum[a] + box.pixels / 2) / box.pixels); };
    return {mean(0), mean(1), mean(2)};
}

std::vector<Cell> populated_cells(const ColourHistogram& histogram)
{
    std::vector<Cell> cells;
    const auto& counts = histogram.counts();
    for (uint32_t i = 0; i < counts.size(); ++i)
        if (counts[i] != 0)
            cells.push_back({{uint8_t(i >> 11), uint8_t(i >> 5 & 63), uint8_t(i & 31)}, counts[i]});
    return cells;
}

// Cuts until there are `count` boxes or none can be cut.
void cut_to(std::vector<Cell>& cells, std::vector<Box>& boxes, size_t count)
{
    while (boxes.size() < count) {
        auto worst = std::max_element(boxes.begin(), boxes.end(),
                                      [](const Box& x, const Box& y) { return x.error < y.error; });
        if (worst == boxes.end() || worst->error <= 0.0) return;
        auto [first, second] = cut(cells, *worst);
        *worst = first;
        boxes.push_back(second);
    }
}

Palette means(const std::vector<Cell>& cells, const std::vector<Box>& boxes)
{
    Palette palette;
    for (const Box& box : boxes) palette.push_back(mean_colour(cells, box));
    return palette;
}

}  // namespace

void ColourHistogram::add_all(const Raster& rgb)
{
    for (int y = 0; y < rgb.height; ++y) {
        const uint8_t* p = rgb.row(y);
        for (int x = 0; x < rgb.width; ++x, p += 3) add(p[0], p[1], p[2]);
    }
}

Palette median_cut(const ColourHistogram& histogram, int count)
{
    std::vector<Cell> cells = populated_cells(histogram);
    if (cells.empty()) return {Colour{}};
    std::vector<Box> boxes = {measure(cells, 0, cells.size())};
    cut_to(cells, boxes, size_t(count));
    return means(cells, boxes);
}

Palette median_cut_256_led_by_16(const ColourHistogram& histogram)
{
    std::vector<Cell> cells = populated_cells(histogram);
    if (cells.empty()) return {Colour{}};
    std::vector<Box> boxes = {measure(cells, 0, cells.size())};
    cut_to(cells, boxes, 16);
    Palette palette = means(cells, boxes);
    if (boxes.size() < 16) return palette;  // every distinct colour has its own entry already
    cut_to(cells, boxes, 240);
    Palette refined = means(cells, boxes);
    palette.insert(palette.end(), refined.begin(), refined.end());
    return palette;
}

}  // namespace wimjexp
