// Counting SIGTERM and SIGINT in a handler that does nothing else, as a signal handler must.
#include "termination_signals.h"

#include <atomic>
#include <csignal>

namespace sdl_backend {
namespace {

std::atomic<unsigned> s_received{0};
unsigned s_delivered = 0;

void count_signal(int)
{
    s_received.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

void watch_termination_signals()
{
    struct sigaction action {};
    action.sa_handler = count_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool take_termination_request()
{
    if (s_received.load(std::memory_order_relaxed) == s_delivered) {
        return false;
    }
    ++s_delivered;
    return true;
}

}  // namespace sdl_backend
