// The library's one export.
#include "expand_photo.h"
#include "wimjexp.h"

int16_t WINAPI IMAGE_EXPAND_MEM(LPCSTR path, HGLOBAL* image, DWORD reserved1, LPLOGPALETTE palette,
                                DWORD options, DWORD reserved2)
{
    // Nonzero reserved arguments are refused first, before the screen and win.ini are consulted or
    // the photo is expanded.
    if (reserved1 != 0 || reserved2 != 0) return IMJ_ERR_OPTIONS;
    return wimjexp::expand_photo(path, image, palette, options, wimjexp::platform_environment());
}
