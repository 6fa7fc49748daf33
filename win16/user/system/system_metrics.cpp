// GetSystemMetrics with the sizes of Windows 3.1 on a VGA-class display; the screen is the
// display driver's.
#include "gdi/surface_dc.h"
#include "win16/user.h"

namespace {

// Answers size queries from two sources: screen dimensions are asked of GDI at each call, and the
// rest are found by a linear search of a constant table. An index in neither gives 0, which a
// caller cannot tell from a metric that is 0, such as SM_PENWINDOWS.
struct Metric {
    int16_t index;
    int16_t value;
};

constexpr Metric FIXED_METRICS[] = {
    {SM_CXVSCROLL, 17},  {SM_CYHSCROLL, 17},  {SM_CYCAPTION, 20}, {SM_CXBORDER, 1},
    {SM_CYBORDER, 1},    {SM_CXDLGFRAME, 4},  {SM_CYDLGFRAME, 4}, {SM_CXICON, 32},
    {SM_CYICON, 32},     {SM_CXCURSOR, 32},   {SM_CYCURSOR, 32},  {SM_CYMENU, 18},
    {SM_CYVSCROLL, 17},  {SM_CXHSCROLL, 17},  {SM_CXFRAME, 4},    {SM_CYFRAME, 4},
    {SM_CXDOUBLECLK, 4}, {SM_CYDOUBLECLK, 4}, {SM_PENWINDOWS, 0},
};

}  // namespace

int16_t WINAPI GetSystemMetrics(int16_t index)
{
    switch (index) {
        case SM_CXSCREEN:
        case SM_CXFULLSCREEN:
            return int16_t(gdi::screen_width());
        case SM_CYSCREEN:
            return int16_t(gdi::screen_height());
        case SM_CYFULLSCREEN:
            // The 20 equals the table's SM_CYCAPTION, so a screen 480 high gives 460; the two
            // values have to change together.
            return int16_t(gdi::screen_height() - 20);
        default:
            break;
    }
    for (const Metric& metric : FIXED_METRICS) {
        if (metric.index == index) return metric.value;
    }
    return 0;
}
