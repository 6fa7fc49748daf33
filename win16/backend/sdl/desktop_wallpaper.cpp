// The desktop's wallpaper, set through the desktop's own tool (win16/backend/desktop).
#include <desktop/wallpaper.h>

#include "embedded/embedded_desktop.h"
#include "sdl_desktop.h"

namespace sdl_backend {

bool SdlDesktop::set_desktop_wallpaper(const std::string& image)
{
    return desktop::set_desktop_background(image) != desktop::Outcome::Failed;
}

bool EmbeddedDesktop::set_desktop_wallpaper(const std::string& image)
{
    return desktop::set_desktop_background(image) != desktop::Outcome::Failed;
}

}  // namespace sdl_backend
