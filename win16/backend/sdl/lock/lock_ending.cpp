// The last line of a lock that cannot stand, true to what holds the screen afterwards.
#include "lock/lock_ending.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "keeper_handoff/keeper_handoff.h"

namespace sdl_backend {
namespace {

// A screen that looks locked while it is not is worse than none: the line says which it is.
const char* what_becomes_of_the_screen(bool input_must_be_held)
{
    if (keeper_handoff::under_keeper()) {
        return "the lock keeper keeps the screen covered";
    }
    return input_must_be_held ? "the screen is not locked" : "the program ends";
}

}  // namespace

void end_lock(const char* what, bool input_must_be_held, int exit_value)
{
    std::fprintf(stderr, "%s: %s; %s\n", program_invocation_short_name, what,
                 what_becomes_of_the_screen(input_must_be_held));
    std::fflush(stderr);
    std::_Exit(exit_value);
}

}  // namespace sdl_backend
