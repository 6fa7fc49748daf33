// SPI_SETDESKWALLPAPER's work: the win.ini setting and the real desktop's background. Not part
// of the API.
#pragma once

#include "win16/types.h"

namespace user::wallpaper {

// path is an API path of a bitmap file; "" or "(None)" takes the wallpaper away. With
// SPIF_UPDATEINIFILE it is written as Wallpaper= in [Desktop] of win.ini; with
// SPIF_SENDWININICHANGE the real desktop shows it and the top-level windows hear of it. FALSE,
// with nothing changed, when the file cannot be read; FALSE too when win.ini cannot be written
// or the backend's desktop tool fails. A desktop without a known tool keeps its background.
BOOL set_wallpaper(LPCSTR path, UINT flags);

}  // namespace user::wallpaper
