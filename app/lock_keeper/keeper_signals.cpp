// A self-pipe: the handlers only write the signal's number, as a signal handler may. The other
// signals are set to SIG_IGN rather than caught, so that they never wake the keeper.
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

// Every signal whose default action ends or stops the process, but the watched ones and the
// two that cannot be caught. A fault the keeper itself raises (SIGSEGV, abort's SIGABRT) still
// ends it: the kernel and the C library give a fault of one's own its default action back.
constexpr std::array<int, 23> IGNORED = {SIGHUP,    SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,
                                         SIGFPE,    SIGUSR1, SIGSEGV, SIGUSR2, SIGPIPE, SIGALRM,
                                         SIGSTKFLT, SIGTSTP, SIGTTIN, SIGTTOU, SIGXCPU, SIGXFSZ,
                                         SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSYS};

int s_pipe[2] = {-1, -1};

void note_signal(int number)
{
    // The write may change errno under the code that was interrupted.
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    [[maybe_unused]] ssize_t ignored = write(s_pipe[1], &byte, 1);
    errno = saved;
}

// Sets the action of each ignored signal, the real-time ones included (whose default ends the
// process too; those the C library keeps for itself refuse, which is as good).
void set_ignored_signals(void (*action)(int))
{
    struct sigaction setting {};
    setting.sa_handler = action;
    sigemptyset(&setting.sa_mask);
    for (int number : IGNORED) {
        sigaction(number, &setting, nullptr);
    }
    for (int number = SIGRTMIN; number <= SIGRTMAX; ++number) {
        sigaction(number, &setting, nullptr);
    }
}

}  // namespace

bool watch_keeper_signals()
{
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
    set_ignored_signals(SIG_IGN);
    return true;
}

void restore_default_signals()
{
    set_ignored_signals(SIG_DFL);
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
