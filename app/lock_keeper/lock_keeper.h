// The lock keeper: a password-protected saver on the real screen runs as its child, over a
// black cover of its own, so that a saver that crashes leaves the screen covered and held and
// comes back to ask for the password; a crash never unlocks.
#pragma once

#include <optional>

#include "win16/resources.h"

namespace lock_keeper {

// Runs the lock under a keeper when the start calls for one and returns the keeper's exit
// value; nothing when the program is to run as it always did, in this process. The start-up
// says whether the command line is a saver run mode and whether the real screen will be used.
std::optional<int> keep_lock_if_wanted(int argc, char** argv, bool saver_run_mode, bool real_screen,
                                       const MODULERESOURCES* resources);

}  // namespace lock_keeper
