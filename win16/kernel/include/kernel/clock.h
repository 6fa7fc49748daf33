// The platform's one clock. It reads the backend's monotonic milliseconds (real time on a
// desktop, virtual time in tests), or the system's steady clock while no backend is given.
#pragma once

#include <cstdint>

#include "win16/types.h"

namespace kernel::clock {

// Milliseconds of the underlying monotonic clock; never goes backwards.
uint64_t now_ms();

// GetTickCount: milliseconds since the platform started, wrapping at 2^32.
DWORD tick_count();

// From now on the tick count goes on from value; tests start it near 2^32 to see the wrap.
void set_tick_count(DWORD value);

// Called by kernel::start and kernel::stop: the tick count starts again from 0.
void reset();

}  // namespace kernel::clock
