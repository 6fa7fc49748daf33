// The starts under which a lock keeper stands guard.
#include "keeper_decision.h"

namespace lock_keeper {

bool could_keep(const StartConditions& start)
{
    return !start.under_keeper && start.saver_run_mode && start.real_screen;
}

}  // namespace lock_keeper
