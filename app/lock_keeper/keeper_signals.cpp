// A self-pipe: the handlers only write the signal's number, as a signal handler may.
#include "keeper_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>

namespace lock_keeper {
namespace {

// Turns these signals into bytes on a pipe, so that they are handled in the poll loop and not
// inside a handler. watch_keeper_signals must succeed before the other two functions are of use.
constexpr std::array<int, 3> WATCHED = {SIGCHLD, SIGTERM, SIGINT};

int s_pipe[2] = {-1, -1};

void note_signal(int number)
{
    // The write may change errno under the code that was interrupted.
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    [[maybe_unused]] ssize_t ignored = write(s_pipe[1], &byte, 1);
    errno = saved;
}

}  // namespace

bool watch_keeper_signals()
{
    // Neither end blocks: a full pipe cannot hang the handler, and an empty one ends the read loop
    // in take_signals.
    if (s_pipe[0] < 0 && pipe2(s_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        return false;
    }
    struct sigaction action {};
    action.sa_handler = note_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_NOCLDSTOP;
    for (int number : WATCHED) {
        sigaction(number, &action, nullptr);
    }
    return true;
}

int signal_descriptor()
{
    return s_pipe[0];
}

std::vector<int> take_signals()
{
    std::vector<int> received;
    std::array<unsigned char, 64> bytes{};
    ssize_t count = 0;
    while ((count = read(s_pipe[0], bytes.data(), bytes.size())) > 0) {
        received.insert(received.end(), bytes.begin(), bytes.begin() + count);
    }
    return received;
}

}  // namespace lock_keeper
