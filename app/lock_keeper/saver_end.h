// What the end of a saver means to the keeper: the lock's end, whose exit value is passed on,
// or a failure after which the screen stays locked and a saver starts again.
#pragma once

namespace lock_keeper {

struct SaverExit {
    bool by_signal = false;
    // The exit value, or the number of the signal that ended the saver.
    int value = 0;
};

enum class SaverEnd { EndsTheLock, StartAgain };

// A saver killed by a signal never unlocks. Once the keeper has had to cover for a failed
// saver, only a saver whose locking window came up (and so could ask for the password) may end
// the lock; before that, a saver that ends by itself ends the lock as it always did.
SaverEnd judge_saver_end(const SaverExit& exit, bool window_came_up, bool covering_for_failure);

// The keeper's own exit value for a saver's exit: its exit value, or 128 and the signal number
// as a shell reports a process ended by a signal.
int exit_value_of(const SaverExit& exit);

}  // namespace lock_keeper
