// The saver's side of the lock keeper's handoff and the message reader both sides share.
#include "keeper_handoff/keeper_handoff.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace keeper_handoff {
namespace {

// How long the saver waits for the keeper to let go; a keeper that does not answer is not
// waited for longer, since the backend's grab keeps trying.
constexpr int RELEASE_WAIT_MS = 1000;
constexpr int FIRST_HANDED_DESCRIPTOR = 3;

bool s_told = false;
std::optional<int> s_socket;

bool is_socket(int fd)
{
    struct stat info {};
    return fd >= 0 && fstat(fd, &info) == 0 && S_ISSOCK(info.st_mode);
}

// Only a Unix socket knows its peer; for any other the kernel answers with process 0, which is
// no parent's number either.
bool peer_is_parent(int fd)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer &&
           peer.pid > 0 && peer.pid == getppid();
}

// The saver's end of the socket, -1 without a keeper; looked for once.
int keeper_socket()
{
    if (!s_socket) {
        int fd = trusted_descriptor();
        s_socket = fd >= 0 && fcntl(fd, F_SETFD, FD_CLOEXEC) == 0 ? fd : -1;
    }
    return *s_socket;
}

bool send_word(int fd, std::string_view word)
{
    return send(fd, word.data(), word.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(word.size());
}

void wait_for_release(int fd)
{
    pollfd wanted{fd, POLLIN, 0};
    if (poll(&wanted, 1, RELEASE_WAIT_MS) <= 0) {
        return;
    }
    std::array<char, 64> reply{};
    [[maybe_unused]] ssize_t ignored = read(fd, reply.data(), reply.size());
}

}  // namespace

int descriptor_of(const char* text)
{
    if (text == nullptr || *text == '\0') {
        return -1;
    }
    const char* end = text + std::strlen(text);
    int fd = -1;
    auto [stop, error] = std::from_chars(text, end, fd);
    if (error != std::errc() || stop != end || fd < FIRST_HANDED_DESCRIPTOR) {
        return -1;
    }
    return fd;
}

int trusted_descriptor()
{
    const int fd = descriptor_of(std::getenv(FD_VARIABLE));
    return is_socket(fd) && peer_is_parent(fd) ? fd : -1;
}

void MessageReader::feed(std::string_view bytes)
{
    m_pending.append(bytes);
}

MessageReader::Result MessageReader::next()
{
    if (m_garbage) {
        return Result::Garbage;
    }
    for (auto [word, result] :
         {std::pair{WINDOW_UP, Result::WindowUp}, std::pair{UNLOCKED, Result::Unlocked}}) {
        if (m_pending.starts_with(word)) {
            m_pending.erase(0, word.size());
            return result;
        }
        if (word.starts_with(m_pending)) {
            return Result::Incomplete;
        }
    }
    m_garbage = true;
    return Result::Garbage;
}

bool under_keeper()
{
    return keeper_socket() >= 0;
}

void tell_window_up()
{
    if (s_told) {
        return;
    }
    s_told = true;
    int fd = keeper_socket();
    if (fd >= 0 && send_word(fd, WINDOW_UP)) {
        wait_for_release(fd);
    }
}

bool window_came_up()
{
    return s_told;
}

void tell_unlocked()
{
    int fd = keeper_socket();
    if (fd >= 0) {
        send_word(fd, UNLOCKED);
    }
}

}  // namespace keeper_handoff
