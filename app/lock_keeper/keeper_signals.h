// The signals the keeper waits for (a saver's end, and SIGTERM and SIGINT that end the lock),
// turned into bytes on a pipe that the keeper's poll loop reads with its other descriptors.
// Every other signal that would end or stop a process is ignored: a closing terminal (SIGHUP),
// a stray SIGUSR1 or SIGPIPE never ends the lock.
#pragma once

#include <vector>

namespace lock_keeper {

// Installs the handlers and ignores the other signals; false when the pipe cannot be made.
bool watch_keeper_signals();
// In a child between fork and exec: gives the ignored signals back their default actions,
// which exec keeps ignored otherwise. Safe after fork (only sigaction).
void restore_default_signals();
// The descriptor that becomes readable when a signal arrives.
int signal_descriptor();
// The signals received since the last call, in order.
std::vector<int> take_signals();

}  // namespace lock_keeper
