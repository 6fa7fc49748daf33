// Deciding at start whether the lock runs under a keeper, and running it there.
#include "lock_keeper.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "keeper_decision.h"
#include "keeper_loop.h"
#include "protection_setting.h"
#include "sdl_backend/keeper_handoff.h"

namespace lock_keeper {

// Gathers the start conditions and, if they and the protection flag call for it, runs the keeper
// loop to its end in this process.
std::optional<int> keep_lock_if_wanted(int argc, char** argv, bool saver_run_mode, bool real_screen,
                                       const MODULERESOURCES* resources)
{
    StartConditions start;
    start.saver_run_mode = saver_run_mode;
    start.real_screen = real_screen;
    start.under_keeper = std::getenv(sdl_backend::keeper_handoff::FD_VARIABLE) != nullptr;
    // The flag is read last because reading it starts and stops the kernel, which other starts are
    // spared.
    if (!could_keep(start) || !password_protection_on(resources)) {
        return std::nullopt;
    }
    KeeperLoop keeper(std::vector<std::string>(argv, argv + argc));
    return keeper.run();
}

}  // namespace lock_keeper
