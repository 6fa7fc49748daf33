// Whether a start of the program runs under a lock keeper: only a password-protected saver on
// the real screen does, and never a saver that a keeper started itself.
#pragma once

namespace lock_keeper {

struct StartConditions {
    // The start-up found a saver run mode on the command line ("/s", "-s", "s", in any case).
    bool saver_run_mode = false;
    // The start-up will run the program on the real screen.
    bool real_screen = false;
    // The keeper's variable is set: this process is a keeper's saver.
    bool under_keeper = false;
};

// Whether the start would run the saver on the real screen, before the protection flag is read.
bool could_keep(const StartConditions& start);

}  // namespace lock_keeper
