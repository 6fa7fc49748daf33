// The signals the keeper waits for (a saver's end, and SIGTERM and SIGINT that end the lock),
// turned into bytes on a pipe that the keeper's poll loop reads with its other descriptors.
#pragma once

#include <vector>

namespace lock_keeper {

// Installs the handlers; false when the pipe cannot be made.
bool watch_keeper_signals();
// The descriptor that becomes readable when a signal arrives.
int signal_descriptor();
// The signals received since the last call, in order.
std::vector<int> take_signals();

}  // namespace lock_keeper
