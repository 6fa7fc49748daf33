// The whole multiple that fits a monitor, the cells of the X screen that no monitor covers, and
// the pointer found on the monitor under it.
#include "present/monitor_layout.h"

#include <algorithm>

namespace sdl_backend {
namespace {

// The right and bottom edges are outside, so a point where two monitors meet belongs to one alone:
// x = 1920 is not on a monitor 1920 wide at 0, but on its neighbour at 1920.
bool holds(const backend::Rect& rect, int x, int y)
{
    return x >= rect.x && y >= rect.y && x < rect.x + rect.width && y < rect.y + rect.height;
}

// The edges that cut the area into cells, each monitor's inside it included.
std::vector<int> edges(int from, int to, const std::vector<backend::Rect>& monitors, bool across)
{
    std::vector<int> found{from, to};
    for (const backend::Rect& monitor : monitors) {
        for (int edge : {across ? monitor.x : monitor.y,
                         across ? monitor.x + monitor.width : monitor.y + monitor.height}) {
            if (edge > from && edge < to) found.push_back(edge);
        }
    }
    std::sort(found.begin(), found.end());
    // Adjoining monitors give the same edge twice, which would make a cell of no width; unique()
    // drops only neighbours, hence the sort before it.
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

}  // namespace

ScreenScale scale_on_other_monitor(const backend::Rect& monitor, backend::Size screen)
{
    if (screen.width <= 0 || screen.height <= 0) return ScreenScale(monitor, screen);
    // The smaller quotient fits both ways: a 640x480 screen on 2560x1440 gives min(4, 3) = 3, so
    // 1920x1440 with 320 pixels left free on either side. It is 0 when the monitor is smaller than
    // the screen, which then gets the whole monitor as its place.
    const int multiple = std::min(monitor.width / screen.width, monitor.height / screen.height);
    if (multiple < 1) return ScreenScale(monitor, screen);
    const int width = screen.width * multiple;
    const int height = screen.height * multiple;
    return ScreenScale({monitor.x + (monitor.width - width) / 2,
                        monitor.y + (monitor.height - height) / 2, width, height},
                       screen);
}

// Every monitor edge within the area bounds a cell, so no cell is partly covered and its top left
// corner answers for all of it. With monitors 1920x1080 at 0,0 and 1280x1024 at 1920,0 in an area
// of 3200x1080, only {1920, 1024, 1280, 56} is left.
std::vector<backend::Rect> outside_monitors(const backend::Rect& area,
                                            const std::vector<backend::Rect>& monitors)
{
    std::vector<backend::Rect> outside;
    const std::vector<int> columns = edges(area.x, area.x + area.width, monitors, true);
    const std::vector<int> rows = edges(area.y, area.y + area.height, monitors, false);
    for (size_t row = 0; row + 1 < rows.size(); ++row) {
        const int top = rows[row];
        const int height = rows[row + 1] - top;
        // Uncovered cells side by side are one rectangle.
        for (size_t column = 0; column + 1 < columns.size(); ++column) {
            const int left = columns[column];
            const bool covered = std::any_of(
                monitors.begin(), monitors.end(),
                [&](const backend::Rect& monitor) { return holds(monitor, left, top); });
            if (covered) continue;
            const int width = columns[column + 1] - left;
            // Only cells of the same row join; a covered cell between two breaks the run.
            if (!outside.empty() && outside.back().y == top &&
                outside.back().x + outside.back().width == left) {
                outside.back().width += width;
            } else {
                outside.push_back({left, top, width, height});
            }
        }
    }
    return outside;
}

MonitorLayout::MonitorLayout(const std::vector<backend::Rect>& monitors, backend::Size screen)
{
    m_monitors.clear();
    for (const backend::Rect& place : monitors) {
        // Whether the list is empty is asked before this entry is added, so the first monitor
        // alone takes the plain scale.
        m_monitors.push_back({place, m_monitors.empty() ? ScreenScale(place, screen)
                                                        : scale_on_other_monitor(place, screen)});
    }
    // The list is never left empty, even when no monitor was given.
    if (m_monitors.empty()) m_monitors.push_back({{0, 0, screen.width, screen.height}, {}});
}

void MonitorLayout::to_screen(int desktop_x, int desktop_y, int& x, int& y) const
{
    // A pointer in a gap between monitors is converted by the primary one's scale.
    const Monitor* under = &primary();
    for (const Monitor& monitor : m_monitors) {
        if (holds(monitor.place, desktop_x, desktop_y)) {
            under = &monitor;
            break;
        }
    }
    under->scale.to_screen(desktop_x, desktop_y, x, y);
}

}  // namespace sdl_backend
