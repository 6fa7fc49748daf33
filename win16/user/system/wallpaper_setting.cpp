#include "system/wallpaper_setting.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "kernel/paths.h"
#include "kernel/runtime.h"
#include "win16/far_pointer.h"
#include "win16/kernel.h"
#include "win16/user.h"

namespace user::wallpaper {

namespace {

bool removes_wallpaper(LPCSTR path)
{
    return path[0] == '\0' || lstrcmpi(path, "(None)") == 0;
}

// The image's absolute file-system path, or empty when it is not a file that can be read.
std::string readable_image(LPCSTR path)
{
    std::error_code error;
    const std::filesystem::path native =
        std::filesystem::absolute(kernel::native_path(path), error);
    if (error || !std::filesystem::is_regular_file(native, error) || error) return {};
    std::ifstream file(native, std::ios::binary);
    return file ? native.lexically_normal().string() : std::string();
}

}  // namespace

BOOL set_wallpaper(LPCSTR path, UINT flags)
{
    const bool removing = removes_wallpaper(path);
    const std::string image = removing ? std::string() : readable_image(path);
    if (!removing && image.empty()) return FALSE;
    if ((flags & SPIF_UPDATEINIFILE) &&
        !WriteProfileString("Desktop", "Wallpaper", removing ? "(None)" : path))
        return FALSE;
    if (!(flags & SPIF_SENDWININICHANGE)) return TRUE;
    // Taking the wallpaper away leaves the desktop's own background: there is none of ours to
    // take away.
    const bool shown = removing || kernel::platform_backend().set_desktop_wallpaper(image);
    SendMessage(HWND_BROADCAST, WM_WININICHANGE, 0, PtrToLParam("Desktop"));
    return shown ? TRUE : FALSE;
}

}  // namespace user::wallpaper
