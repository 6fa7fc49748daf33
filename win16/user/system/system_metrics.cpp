// GetSystemMetrics with the sizes of Windows 3.1 on a VGA-class display, grown with the screen's
// dots per inch; the screen is the display driver's.
#include "gdi/surface_dc.h"
#include "system/scaled_look.h"
#include "win16/user.h"

namespace {

// A length of the look grows by dpi / 96; an icon or cursor is its art's size; a value is not
// a size.
enum class Grows { Length, Art, Never };

struct Metric {
    int16_t index;
    int16_t value;  // at 96 dpi
    Grows grows;
};

constexpr Metric FIXED_METRICS[] = {
    {SM_CXVSCROLL, 17, Grows::Length},  {SM_CYHSCROLL, 17, Grows::Length},
    {SM_CYCAPTION, 20, Grows::Length},  {SM_CXBORDER, 1, Grows::Length},
    {SM_CYBORDER, 1, Grows::Length},    {SM_CXDLGFRAME, 4, Grows::Length},
    {SM_CYDLGFRAME, 4, Grows::Length},  {SM_CXICON, 32, Grows::Art},
    {SM_CYICON, 32, Grows::Art},        {SM_CXCURSOR, 32, Grows::Art},
    {SM_CYCURSOR, 32, Grows::Art},      {SM_CYMENU, 18, Grows::Length},
    {SM_CYVSCROLL, 17, Grows::Length},  {SM_CXHSCROLL, 17, Grows::Length},
    {SM_CXFRAME, 4, Grows::Length},     {SM_CYFRAME, 4, Grows::Length},
    {SM_CXDOUBLECLK, 4, Grows::Length}, {SM_CYDOUBLECLK, 4, Grows::Length},
    {SM_PENWINDOWS, 0, Grows::Never},
};

int16_t value_at_screen_dpi(const Metric& metric)
{
    switch (metric.grows) {
        case Grows::Length:
            return user::scaled(metric.value);
        case Grows::Art:
            return static_cast<int16_t>(metric.value * user::art_factor());
        case Grows::Never:
            break;
    }
    return metric.value;
}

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
            return int16_t(gdi::screen_height() - GetSystemMetrics(SM_CYCAPTION));
        default:
            break;
    }
    for (const Metric& metric : FIXED_METRICS) {
        if (metric.index == index) return value_at_screen_dpi(metric);
    }
    return 0;
}
