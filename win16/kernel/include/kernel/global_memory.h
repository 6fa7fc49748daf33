// What tests and the other layers see of global memory beyond the API.
#pragma once

#include <cstddef>

namespace kernel::global_memory {

// Blocks allocated and not yet freed: a test asserts that an operation freed what it allocated.
size_t live_block_count();

// The largest block GlobalAlloc gives; larger requests fail as they would on a full machine.
inline constexpr size_t MAX_BLOCK_BYTES = size_t{256} << 20;

// Makes the GlobalAlloc calls after the next `successes` ones fail, until reset: a test sees
// what an operation does when memory runs out. A negative value lets every call succeed.
void fail_after(long successes);

// Frees every block: the kernel's end.
void release_all();

}  // namespace kernel::global_memory
