// Judging a saver's end.
#include "saver_end.h"

namespace lock_keeper {

// Sorts a saver's end into unlocking or restarting, and turns it into an exit value.
SaverEnd judge_saver_end(const SaverExit& exit, bool window_came_up, bool covering_for_failure)
{
    if (exit.by_signal) {
        return SaverEnd::StartAgain;
    }
    if (covering_for_failure && !window_came_up) {
        return SaverEnd::StartAgain;
    }
    return SaverEnd::EndsTheLock;
}

int exit_value_of(const SaverExit& exit)
{
    // A saver ended by SIGTERM (15) gives 143.
    constexpr int SIGNAL_EXIT_BASE = 128;
    return exit.by_signal ? SIGNAL_EXIT_BASE + exit.value : exit.value;
}

}  // namespace lock_keeper
