// The terminate handler that tells memory running out from every other uncaught exception.
#include "out_of_memory.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>

namespace startup {
namespace {

std::terminate_handler s_runtime_handler = nullptr;

// Runs where the exception was thrown, without unwinding the half-made state above it: nothing
// of the platform is taken down, since the process ends at once and the X server and the system
// free what it held.
[[noreturn]] void end_on_uncaught_exception()
{
    if (std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::bad_alloc&) {
            std::fputs(
                "vornelix: out of memory (of the system, or of the process's limit, "
                "ulimit -v); the program cannot go on and ends\n",
                stderr);
            std::fflush(stderr);
            std::_Exit(EXIT_OUT_OF_MEMORY);
        } catch (...) {
        }
    }
    if (s_runtime_handler != nullptr) {
        s_runtime_handler();
    }
    std::abort();
}

}  // namespace

void end_plainly_when_memory_runs_out()
{
    std::terminate_handler earlier = std::set_terminate(end_on_uncaught_exception);
    if (earlier != end_on_uncaught_exception) {
        s_runtime_handler = earlier;
    }
}

}  // namespace startup
