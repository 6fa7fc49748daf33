// Memory that runs out ends the program plainly: the platform's containers throw std::bad_alloc
// from wherever they grow, and an exception that no handler takes would abort the process,
// which a launcher or a lock keeper cannot tell from a crash. The program says so in one line
// on standard error and ends with EXIT_OUT_OF_MEMORY instead; GlobalAlloc, which answers the
// module with NULL, is not concerned.
#pragma once

namespace startup {

constexpr int EXIT_OUT_OF_MEMORY = 6;

// Called first in main: from then on an uncaught std::bad_alloc ends the process so; any other
// uncaught exception still ends it as the C++ runtime does.
void end_plainly_when_memory_runs_out();

}  // namespace startup
