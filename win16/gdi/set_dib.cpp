// SetDIBitsToDevice: a DIB's rows, or a band of them, drawn at a device context's point.
#include <algorithm>

#include "dib.h"
#include "mapping.h"
#include "painter.h"

namespace gdi {

int set_dib_bits(DeviceContext* dc, int dest_x, int dest_y, int width, int height, int src_x,
                 int src_y, UINT start_scan, UINT scan_lines, const void* bits,
                 const BITMAPINFO* info, UINT color_use)
{
    DibLayout layout;
    if (!dc || !bits || !read_dib_layout(info, layout) || color_use > DIB_PAL_COLORS) return 0;
    if (start_scan >= static_cast<UINT>(layout.height) || scan_lines == 0) return 0;
    int lines = std::min<int>(scan_lines, layout.height - static_cast<int>(start_scan));
    if (width <= 0 || height <= 0) return lines;

    // Scan lines are numbered from the bottom of a bottom-up DIB and from the top of a
    // top-down one, and so is src_y; the band holds lines start_scan.. in memory order.
    POINT origin = to_device(*dc, dest_x, dest_y);
    int fb_x = origin.x + dc->origin_x, fb_y = origin.y + dc->origin_y;
    // The source rectangle's top line lands on fb_y.
    int top_scan = src_y + height - 1;
    auto fb_row_of_scan = [&](int scan) {
        return layout.top_down ? fb_y + (scan - src_y) : fb_y + (top_scan - scan);
    };
    int first_scan = std::max<int>(start_scan, src_y);
    int last_scan = std::min<int>(start_scan + lines - 1, src_y + height - 1);
    int first_col = std::max<int>(src_x, 0);
    int last_col = std::min<int>(src_x + width - 1, layout.width - 1);

    Painter painter(*dc);
    if (first_scan > last_scan || first_col > last_col || !painter.active()) return lines;
    RowConverter converter(*dc, layout, color_use);
    Surface& surface = *painter.surface();
    const auto* band = static_cast<const uint8_t*>(bits);
    IntRect drawn;
    for (const IntRect& clip : painter.clip()) {
        // The columns and scan lines that fall inside this clip rectangle.
        int col0 = std::max(first_col, clip.left - fb_x + src_x);
        int col1 = std::min(last_col, clip.right - 1 - fb_x + src_x);
        if (col0 > col1) continue;
        // Rows are written from the top down, whichever way the DIB runs in memory.
        for (int step = 0; step <= last_scan - first_scan; ++step) {
            int scan = layout.top_down ? first_scan + step : last_scan - step;
            int y = fb_row_of_scan(scan);
            if (y < clip.top || y >= clip.bottom) continue;
            const uint8_t* row = band + static_cast<size_t>(scan - start_scan) * layout.stride;
            uint8_t* out = surface.row(y) +
                           static_cast<size_t>(fb_x + (col0 - src_x)) * surface.bytes_per_pixel();
            converter.convert(row, col0, col1 - col0 + 1, out);
            drawn = unite(drawn, {fb_x + col0 - src_x, y, fb_x + col1 - src_x + 1, y + 1});
        }
    }
    painter.touched(drawn);
    return lines;
}

}  // namespace gdi

using namespace gdi;

int16_t WINAPI SetDIBitsToDevice(HDC handle, int16_t dest_x, int16_t dest_y, int16_t width,
                                 int16_t height, int16_t src_x, int16_t src_y, UINT start_scan,
                                 UINT scan_lines, const void* bits, const BITMAPINFO* info,
                                 UINT color_use)
{
    return static_cast<int16_t>(set_dib_bits(find_dc(handle), dest_x, dest_y, width, height, src_x,
                                             src_y, start_scan, scan_lines, bits, info, color_use));
}
