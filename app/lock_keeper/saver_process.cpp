// Starting, signalling and reaping the saver that the keeper guards.
#include "saver_process.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "keeper_signals.h"

// Runs one saver at a time as a child process joined to the keeper by a socket pair. A start makes
// the pair, forks and executes the program's own file, with the child's end named in its
// environment. The keeper then polls without blocking: it takes messages from its own end and asks
// whether the child has ended. Process number and socket are the shared state, and reaping clears
// both, which makes the object ready for the next start.
extern char** environ;

namespace lock_keeper {
namespace {

// The running program's own file, so that the saver is the same build as the keeper even when
// the file on disk was replaced meanwhile.
constexpr const char* SELF = "/proc/self/exe";

namespace handoff = keeper_handoff;

// Our environment without any earlier keeper variable, and with the saver's descriptor.
std::vector<std::string> saver_environment(int descriptor)
{
    // The equals sign belongs to the prefix, so a variable whose longer name merely begins alike
    // is kept.
    const std::string prefix = std::string(handoff::FD_VARIABLE) + "=";
    std::vector<std::string> settings;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (std::strncmp(*entry, prefix.c_str(), prefix.size()) != 0) {
            settings.emplace_back(*entry);
        }
    }
    settings.push_back(prefix + std::to_string(descriptor));
    return settings;
}

std::vector<char*> pointers_to(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (std::string& text : texts) {
        // The pointers lead into the strings themselves, so the vector of texts must outlive them
        // and stay unchanged until execve.
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

SaverProcess::~SaverProcess()
{
    close_socket();
}

bool SaverProcess::start(std::string& error)
{
    int ends[2] = {-1, -1};
    // Both ends close on exec, so the keeper's end does not stay open in the saver; the child
    // lifts the flag from its own end alone.
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        error = std::string("no handoff socket: ") + std::strerror(errno);
        return false;
    }
    // Everything the child needs is made before the fork: after it only exec is safe.
    std::vector<std::string> environment = saver_environment(ends[1]);
    std::vector<char*> env = pointers_to(environment);
    std::vector<std::string> arguments = m_arguments;
    std::vector<char*> argv = pointers_to(arguments);
    const pid_t pid = fork();
    if (pid < 0) {
        error = std::string("the saver cannot be started: ") + std::strerror(errno);
        close(ends[0]);
        close(ends[1]);
        return false;
    }
    if (pid == 0) {
        restore_default_signals();
        fcntl(ends[1], F_SETFD, 0);
        execve(SELF, argv.data(), env.data());
        // Reached only when execve failed. _exit leaves the exit handlers and stdio buffers copied
        // from the keeper alone, and the keeper reaps an ordinary exit with value 127.
        _exit(127);
    }
    // While the keeper held a copy of the saver's end, recv would never report the end of the
    // stream.
    close(ends[1]);
    m_pid = pid;
    m_socket = ends[0];
    // A fresh reader, so that half a message from the last saver is not joined to this one's first
    // bytes.
    m_reader = {};
    m_started = std::chrono::steady_clock::now();
    return true;
}

std::chrono::milliseconds SaverProcess::run_time() const
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 m_started);
}

void SaverProcess::send_signal(int number) const
{
    if (m_pid > 0) {
        kill(m_pid, number);
    }
}

std::optional<SaverExit> SaverProcess::reap()
{
    if (m_pid <= 0) {
        return std::nullopt;
    }
    int status = 0;
    pid_t ended = 0;
    do {
        ended = waitpid(m_pid, &status, WNOHANG);
    } while (ended < 0 && errno == EINTR);
    if (ended == 0) {
        return std::nullopt;
    }
    // Cleared once the child is reaped, since the system may give the number to another process
    // that send_signal would then hit.
    m_pid = 0;
    // Messages still unread go with the socket, so take_messages has to be called before reap.
    close_socket();
    if (ended < 0) {
        // Nothing left to wait for: someone else reaped it; count it as a failure.
        return SaverExit{true, SIGKILL};
    }
    if (WIFSIGNALED(status)) {
        return SaverExit{true, WTERMSIG(status)};
    }
    return SaverExit{false, WEXITSTATUS(status)};
}

std::vector<SaverProcess::Message> SaverProcess::take_messages()
{
    std::vector<Message> messages;
    if (m_socket < 0) {
        return messages;
    }
    std::array<char, 64> bytes{};
    ssize_t count = 0;
    while ((count = recv(m_socket, bytes.data(), bytes.size(), MSG_DONTWAIT)) > 0) {
        m_reader.feed({bytes.data(), static_cast<size_t>(count)});
    }
    // Zero is the end of the stream; errno counts only after a negative result, where EAGAIN just
    // means nothing more has arrived yet.
    const bool ended = count == 0 || (errno != EAGAIN && errno != EINTR);
    for (Message message = m_reader.next(); message != Message::Incomplete;
         message = m_reader.next()) {
        messages.push_back(message);
        if (message == Message::Garbage) {
            break;
        }
    }
    if (ended || (!messages.empty() && messages.back() == Message::Garbage)) {
        close_socket();
    }
    return messages;
}

void SaverProcess::answer_released() const
{
    if (m_socket >= 0) {
        // Without MSG_NOSIGNAL, writing to a saver that is gone would raise SIGPIPE in the keeper.
        send(m_socket, handoff::RELEASED.data(), handoff::RELEASED.size(), MSG_NOSIGNAL);
    }
}

void SaverProcess::close_socket()
{
    if (m_socket >= 0) {
        close(m_socket);
        m_socket = -1;
    }
}

}  // namespace lock_keeper
