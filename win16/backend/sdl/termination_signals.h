// SIGTERM and SIGINT ask the process to end: the handlers only count them, and the backend's
// wait turns each one into a Terminate event, so that the program closes its windows itself.
#pragma once

namespace sdl_backend {

void watch_termination_signals();
// True once for each signal received since the last call.
bool take_termination_request();

}  // namespace sdl_backend
