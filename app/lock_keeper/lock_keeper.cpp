// Deciding at start whether the lock runs under a keeper, and running it there.
#include "lock_keeper.h"

#include <sys/prctl.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "keeper_decision.h"
#include "keeper_handoff/keeper_handoff.h"
#include "keeper_loop.h"
#include "login_choice_handoff.h"
#include "protection_setting.h"

namespace lock_keeper {

std::optional<int> keep_lock_if_wanted(int argc, char** argv, bool saver_run_mode, bool real_screen,
                                       const MODULERESOURCES* resources)
{
    StartConditions start;
    start.saver_run_mode = saver_run_mode;
    start.real_screen = real_screen;
    namespace handoff = keeper_handoff;
    start.under_keeper = handoff::trusted_descriptor() >= 0;
    if (start.under_keeper) {
        // Started from /proc/self/exe, the saver would be "exe" in top and ps.
        prctl(PR_SET_NAME, "vornelix");
    }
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
