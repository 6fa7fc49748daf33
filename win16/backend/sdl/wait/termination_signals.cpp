// Counting SIGTERM and SIGINT in a handler that does nothing else but write one byte to a
// pipe, both of which a signal handler may do.
#include "wait/termination_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>

namespace sdl_backend {
namespace {

std::atomic<unsigned> s_received{0};
unsigned s_delivered = 0;
// Both ends never block: a full pipe already wakes the wait, and an empty one reads nothing.
std::array<int, 2> s_wake{-1, -1};

void count_signal(int)
{
    int saved = errno;
    s_received.fetch_add(1, std::memory_order_relaxed);
    char byte = 0;
    [[maybe_unused]] ssize_t ignored = write(s_wake[1], &byte, 1);
    errno = saved;
}

}  // namespace

void watch_termination_signals()
{
    if (s_wake[0] < 0 && pipe2(s_wake.data(), O_NONBLOCK | O_CLOEXEC) != 0) {
        s_wake = {-1, -1};
    }
    struct sigaction action {};
    action.sa_handler = count_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

// The pipe is emptied apart from this, when the wait finds it readable and before it looks for
// a request: a signal after the emptying leaves a byte that wakes the next wait, and one before
// the look is counted now.
bool take_termination_request()
{
    if (s_received.load(std::memory_order_relaxed) == s_delivered) {
        return false;
    }
    ++s_delivered;
    return true;
}

int termination_fd()
{
    return s_wake[0];
}

void empty_termination_pipe()
{
    std::array<char, 64> bytes{};
    while (read(s_wake[0], bytes.data(), bytes.size()) > 0) {
    }
}

}  // namespace sdl_backend
