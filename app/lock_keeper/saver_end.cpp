// Judging a saver's end.
#include "saver_end.h"

namespace lock_keeper {

// Weighs a finished saver's end, asking first whether it reported the unlock, so that report
// decides even when a signal ended the process.
SaverEnd judge_saver_end(const SaverExit& exit, const SaverRun& run)
{
    if (run.told_unlocked) {
        return SaverEnd::EndsTheLock;
    }
    if (exit.by_signal || run.covering_for_failure) {
        return SaverEnd::StartAgain;
    }
    const bool lock_stood = run.window_came_up && run.input_held;
    return lock_stood ? SaverEnd::StartAgain : SaverEnd::EndsTheLock;
}

int exit_value_of(const SaverExit& exit)
{
    constexpr int SIGNAL_EXIT_BASE = 128;
    // Signal 9 gives 137; a plain exit value of 3 stays 3.
    return exit.by_signal ? SIGNAL_EXIT_BASE + exit.value : exit.value;
}

}  // namespace lock_keeper
