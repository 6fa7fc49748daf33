// Deciding at start whether the lock runs under a keeper, and running it there.
#include "lock_keeper.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "keeper_decision.h"
#include "keeper_loop.h"
#include "login_choice_handoff.h"
#include "protection_setting.h"
#include "sdl_backend/keeper_handoff.h"

namespace lock_keeper {

std::optional<int> keep_lock_if_wanted(int argc, char** argv, bool saver_run_mode, bool real_screen,
                                       const MODULERESOURCES* resources)
{
    StartConditions start;
    start.saver_run_mode = saver_run_mode;
    start.real_screen = real_screen;
    namespace handoff = sdl_backend::keeper_handoff;
    start.under_keeper = handoff::trusted_descriptor() >= 0;
    if (!could_keep(start)) {
        return std::nullopt;
    }
    const LockSettings settings = read_lock_settings(resources);
    if (!settings.protection) {
        return std::nullopt;
    }
    hand_login_choice_to_savers(settings.login_password);
    if (std::getenv(handoff::FD_VARIABLE) != nullptr) {
        std::fprintf(stderr,
                     "vornelix: %s does not name the socket of a lock keeper that started this "
                     "program; it is ignored\n",
                     handoff::FD_VARIABLE);
    }
    KeeperLoop keeper(std::vector<std::string>(argv, argv + argc));
    return keeper.run();
}

}  // namespace lock_keeper
