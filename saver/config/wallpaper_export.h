// The photo that the display mode chooses, decoded as the slide show decodes it, written as
// "vornelix.bmp" in the Windows directory and made the desktop wallpaper. A file that cannot be
// written, or a wallpaper that cannot be set, is told in a message box.
#pragma once

#include <windows.h>

inline constexpr LPCSTR WALLPAPER_FILE = "vornelix.bmp";
// The file is written under this name beside it and renamed over it once complete, so that a
// failed export leaves the previous wallpaper file whole.
inline constexpr LPCSTR WALLPAPER_TEMPORARY_FILE = "vornelix.tmp";

void ExportWallpaper(HWND dialog);
