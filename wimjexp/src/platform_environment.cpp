// What the library asks of the platform: the screen's size, and its own section of win.ini.
#include "expand_photo.h"
#include "win16/kernel.h"
#include "win16/user.h"

namespace wimjexp {

ExpandEnvironment platform_environment()
{
    ExpandEnvironment environment;
    environment.screen_width = GetSystemMetrics(SM_CXSCREEN);
    environment.screen_height = GetSystemMetrics(SM_CYSCREEN);
    environment.fit_to_screen = GetProfileInt("WIMJEXP", "FitToScreen", 1) != 0;
    environment.apply_orientation = GetProfileInt("WIMJEXP", "ApplyOrientation", 1) != 0;
    environment.enlarge_photos = GetProfileInt("WIMJEXP", "EnlargePhotos", 0) != 0;
    return environment;
}

}  // namespace wimjexp
