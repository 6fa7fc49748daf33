// SIGTERM and SIGINT ask the process to end: the handlers only count them and wake the
// backend's wait through a pipe, and the wait turns each one into a Terminate event, so that
// the program closes its windows itself.
#pragma once

namespace sdl_backend {

void watch_termination_signals();
// True once for each signal received since the last call.
bool take_termination_request();
// Readable from the moment a signal arrives until take_termination_request has seen it: the
// wait sleeps on it beside the X connection, so that a signal ends any wait at once.
int termination_fd();

}  // namespace sdl_backend
