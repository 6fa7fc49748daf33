// A dialog's font and its base units: the template's font (bold, as dialog fonts are drawn here)
// made at the screen's dots per inch, and the base units measured as Windows measures them,
// from the font's average letter width and its height.
//
// The units are those of the font at its size on a screen of 96 dpi, grown by dpi / 96 with
// every other length of the look. Measured on the larger font itself they would fall short:
// hinting rounds a small font's height and widths up more than a large one's, so that at
// 192 dpi an 8-point font measures 13 x 25 where 96 dpi gives 7 x 13, and the dialog would
// shrink against its frame, caption and controls.
#include <cstring>

#include "dialogs/dialog_support.h"
#include "system/scaled_look.h"

namespace user {
namespace {

constexpr const char* ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr int16_t STANDARD_DPI = 96;

int16_t screen_dpi()
{
    HDC screen = GetDC(0);
    int16_t dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(0, screen);
    return dpi > 0 ? dpi : STANDARD_DPI;
}

LOGFONT template_logfont(const DLGTEMPLATEDATA& dialog, int16_t dpi)
{
    LOGFONT font{};
    font.lfHeight = static_cast<int16_t>(-mul_div(dialog.pointSize, dpi, 72));
    font.lfWeight = FW_BOLD;
    font.lfCharSet = ANSI_CHARSET;
    font.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    std::strncpy(font.lfFaceName, dialog.faceName, LF_FACESIZE - 1);
    return font;
}

bool has_template_font(const DLGTEMPLATEDATA& dialog)
{
    return (dialog.style & DS_SETFONT) && dialog.faceName != nullptr;
}

// The units of one font, as the font measures.
void measured_base_units(HFONT font, int16_t& base_x, int16_t& base_y)
{
    HDC dc = GetDC(0);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRIC metrics{};
    GetTextMetrics(dc, &metrics);
    DWORD extent = GetTextExtent(dc, ALPHABET, 52);
    SelectObject(dc, old);
    ReleaseDC(0, dc);
    base_x = static_cast<int16_t>((LOWORD(extent) + 26) / 52);
    base_y = metrics.tmHeight;
    if (base_x <= 0) {
        base_x = metrics.tmAveCharWidth > 0 ? metrics.tmAveCharWidth : 8;
    }
    if (base_y <= 0) {
        base_y = 16;
    }
}

// The units of a font as it is on a 96-dpi screen, grown to the screen's dots per inch.
void look_base_units(const LOGFONT& at_standard_dpi, int16_t& base_x, int16_t& base_y)
{
    HFONT font = CreateFontIndirect(&at_standard_dpi);
    measured_base_units(font, base_x, base_y);
    DeleteObject(font);
    base_x = scaled(base_x);
    base_y = scaled(base_y);
}

}  // namespace

int16_t mul_div(int value, int numerator, int denominator)
{
    long long product = static_cast<long long>(value) * numerator;
    long long half = denominator / 2;
    return static_cast<int16_t>(product >= 0 ? (product + half) / denominator
                                             : (product - half) / denominator);
}

HFONT make_template_font(const DLGTEMPLATEDATA& dialog)
{
    if (!has_template_font(dialog)) {
        return 0;
    }
    LOGFONT font = template_logfont(dialog, screen_dpi());
    return CreateFontIndirect(&font);
}

void template_base_units(const DLGTEMPLATEDATA& dialog, int16_t& base_x, int16_t& base_y)
{
    if (!has_template_font(dialog)) {
        system_base_units(base_x, base_y);
        return;
    }
    look_base_units(template_logfont(dialog, STANDARD_DPI), base_x, base_y);
}

void system_base_units(int16_t& base_x, int16_t& base_y)
{
    LOGFONT font{};
    GetObject(GetStockObject(SYSTEM_FONT), sizeof font, &font);
    font.lfHeight = mul_div(font.lfHeight, STANDARD_DPI, screen_dpi());
    look_base_units(font, base_x, base_y);
}

}  // namespace user

DWORD WINAPI GetDialogBaseUnits(void)
{
    int16_t base_x = 0;
    int16_t base_y = 0;
    user::system_base_units(base_x, base_y);
    return static_cast<DWORD>(MAKELONG(base_x, base_y));
}

void WINAPI MapDialogRect(HWND dialog, RECT* rect)
{
    if (rect == nullptr) {
        return;
    }
    user::DialogState* state = user::find_dialog(dialog);
    int16_t base_x = 0;
    int16_t base_y = 0;
    if (state != nullptr) {
        base_x = state->base_x;
        base_y = state->base_y;
    } else {
        user::system_base_units(base_x, base_y);
    }
    *rect = RECT{user::mul_div(rect->left, base_x, 4), user::mul_div(rect->top, base_y, 8),
                 user::mul_div(rect->right, base_x, 4), user::mul_div(rect->bottom, base_y, 8)};
}
