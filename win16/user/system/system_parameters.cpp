// SystemParametersInfo: of the system's parameters only the desktop wallpaper is kept.
#include "system/wallpaper_setting.h"
#include "win16/user.h"

BOOL WINAPI SystemParametersInfo(UINT action, UINT, void* value, UINT winIni)
{
    if (action != SPI_SETDESKWALLPAPER) return FALSE;
    return user::wallpaper::set_wallpaper(value ? static_cast<LPCSTR>(value) : "", winIni);
}
