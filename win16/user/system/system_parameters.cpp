// SystemParametersInfo: the desktop wallpaper, and whether a screen saver that must hold the
// keyboard runs, which the backend is told.
#include "kernel/runtime.h"
#include "system/wallpaper_setting.h"
#include "win16/user.h"

namespace {

BOOL s_saver_running = FALSE;

BOOL set_saver_running(UINT running, void* previous)
{
    if (previous != nullptr) *static_cast<BOOL*>(previous) = s_saver_running;
    s_saver_running = running != 0 ? TRUE : FALSE;
    kernel::platform_backend().set_input_must_be_held(s_saver_running != FALSE);
    return TRUE;
}

}  // namespace

BOOL WINAPI SystemParametersInfo(UINT action, UINT param, void* value, UINT winIni)
{
    switch (action) {
        case SPI_SETDESKWALLPAPER:
            return user::wallpaper::set_wallpaper(value ? static_cast<LPCSTR>(value) : "", winIni);
        case SPI_SCREENSAVERRUNNING:
            return set_saver_running(param, value);
        default:
            return FALSE;
    }
}
