// Decides whether a protected saver declines to start in a Wayland session; the cheap words of
// the environment are asked first, the X server and the protection flag only when they matter.
#include "wayland_refusal.h"

#include <cstdio>
#include <cstdlib>

#include "backend/backend.h"
#include "lock_keeper/protection_setting.h"
#include "screen_choice.h"
#include "sdl_backend/x_server_kind.h"
#include "wayland_session.h"

namespace startup {

std::optional<int> refuse_lock_in_wayland(const StartupOptions& options,
                                          const MODULERESOURCES* resources)
{
    if (!options.saver_run_mode || options.embedding ||
        !chooses_real_screen(std::getenv("VORNELIX_BACKEND"), std::getenv("DISPLAY"))) {
        return std::nullopt;
    }
    const bool wayland =
        environment_says_wayland(std::getenv("WAYLAND_DISPLAY"), std::getenv("XDG_SESSION_TYPE")) ||
        sdl_backend::x_server_is_xwayland();
    if (!wayland || !lock_keeper::password_protection_on(resources)) {
        return std::nullopt;
    }
    std::fprintf(stderr, "vornelix: %s\n", WAYLAND_LOCK_REFUSAL);
    return backend::EXIT_INPUT_NOT_HELD;
}

}  // namespace startup
