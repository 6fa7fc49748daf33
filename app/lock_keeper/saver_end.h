// What the end of a saver means to the keeper: the lock's end, whose exit value is passed on,
// or a failure after which the screen stays locked and a saver starts again.
#pragma once

namespace lock_keeper {

struct SaverExit {
    bool by_signal = false;
    // The exit value, or the number of the signal that ended the saver.
    int value = 0;
};

// What the keeper saw of the saver that ended, and of the lock before it.
struct SaverRun {
    // The saver said over the handoff that the lock ended as it should (the password).
    bool told_unlocked = false;
    // The saver's locking window came up.
    bool window_came_up = false;
    // The keeper has held keyboard and pointer for the lock (from its start, or after a
    // failure), so that the saver's window came up over input that was the lock's.
    bool input_held = false;
    // The keeper had already covered for a saver that failed.
    bool covering_for_failure = false;
};

enum class SaverEnd { EndsTheLock, StartAgain };

// Only a saver that said the lock ended ends it. The one exception is the first saver ending
// by itself before the lock stood, that is before its window came up over input the lock held
// (the screen could not be opened, another program held the keyboard from the start): nothing
// was locked yet, and its exit value tells the launcher so. Every other end (a signal, a lost
// window, a lost X connection, a saver asked alone to end) leaves the screen locked and a saver
// starts again.
SaverEnd judge_saver_end(const SaverExit& exit, const SaverRun& run);

// The keeper's own exit value for a saver's exit: its exit value, or 128 and the signal number
// as a shell reports a process ended by a signal.
int exit_value_of(const SaverExit& exit);

}  // namespace lock_keeper
