// SIGTERM and SIGINT ask the process to end: the handlers only count them and wake the
// backend's wait through a pipe, and the wait turns each one into a Terminate event, so that
// the program closes its windows itself.
#pragma once

namespace sdl_backend {

void watch_termination_signals();
// True once for each signal received since the last call; asks the kernel nothing.
bool take_termination_request();
// Readable from the moment a signal arrives until empty_termination_pipe: the wait sleeps on it
// beside the X connections, so that a signal ends any wait at once.
int termination_fd();
// Reads the bytes the signals wrote; the wait calls it when it finds the pipe readable.
void empty_termination_pipe();

}  // namespace sdl_backend
