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
namespace {

std::string_view environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

std::optional<int> keep_lock_if_wanted(int argc, char** argv, std::string_view command_line,
                                       const MODULERESOURCES* resources)
{
    StartConditions start;
    start.command_line = command_line;
    start.backend = environment("VORNELIX_BACKEND");
    start.display = environment("DISPLAY");
    start.under_keeper = std::getenv(sdl_backend::keeper_handoff::FD_VARIABLE) != nullptr;
    if (!could_keep(start) || !password_protection_on(resources)) {
        return std::nullopt;
    }
    KeeperLoop keeper(std::vector<std::string>(argv, argv + argc));
    return keeper.run();
}

}  // namespace lock_keeper
