// The system colours of Windows 3.1's standard scheme, and a stock brush of each.
#include "system/system_colors.h"

#include <array>

#include "win16/user.h"

namespace {

constexpr std::array<COLORREF, COLOR_BTNHIGHLIGHT + 1> STANDARD_COLORS = {
    RGB(192, 192, 192),  // COLOR_SCROLLBAR
    RGB(192, 192, 192),  // COLOR_BACKGROUND
    RGB(0, 0, 128),      // COLOR_ACTIVECAPTION
    RGB(255, 255, 255),  // COLOR_INACTIVECAPTION
    RGB(255, 255, 255),  // COLOR_MENU
    RGB(255, 255, 255),  // COLOR_WINDOW
    RGB(0, 0, 0),        // COLOR_WINDOWFRAME
    RGB(0, 0, 0),        // COLOR_MENUTEXT
    RGB(0, 0, 0),        // COLOR_WINDOWTEXT
    RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
    RGB(192, 192, 192),  // COLOR_ACTIVEBORDER
    RGB(192, 192, 192),  // COLOR_INACTIVEBORDER
    RGB(255, 255, 255),  // COLOR_APPWORKSPACE
    RGB(0, 0, 128),      // COLOR_HIGHLIGHT
    RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
    RGB(192, 192, 192),  // COLOR_BTNFACE
    RGB(128, 128, 128),  // COLOR_BTNSHADOW
    RGB(128, 128, 128),  // COLOR_GRAYTEXT
    RGB(0, 0, 0),        // COLOR_BTNTEXT
    RGB(0, 0, 0),        // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
};

std::array<HBRUSH, STANDARD_COLORS.size()> s_brushes{};

bool valid(int16_t index)
{
    return index >= 0 && size_t(index) < STANDARD_COLORS.size();
}

}  // namespace

namespace user {

void create_system_color_brushes()
{
    for (size_t i = 0; i < STANDARD_COLORS.size(); ++i) {
        s_brushes[i] = CreateSolidBrush(STANDARD_COLORS[i]);
    }
}

void delete_system_color_brushes()
{
    for (HBRUSH& brush : s_brushes) {
        if (brush != 0) DeleteObject(brush);
        brush = 0;
    }
}

}  // namespace user

DWORD WINAPI GetSysColor(int16_t index)
{
    return valid(index) ? STANDARD_COLORS[size_t(index)] : 0;
}

HBRUSH WINAPI GetSysColorBrush(int16_t index)
{
    return valid(index) ? s_brushes[size_t(index)] : HBRUSH(0);
}
