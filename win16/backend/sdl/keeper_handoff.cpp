// The saver's side of the lock keeper's handoff and the message reader both sides share.
#include "sdl_backend/keeper_handoff.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <charconv>
#include <cstdlib>
#include <cstring>

namespace sdl_backend::keeper_handoff {
namespace {

// How long the saver waits for the keeper to let go; a keeper that does not answer is not
// waited for longer, since the backend's grab keeps trying.
constexpr int RELEASE_WAIT_MS = 1000;
constexpr int FIRST_HANDED_DESCRIPTOR = 3;

bool s_told = false;

bool is_socket(int fd)
{
    struct stat info {};
    return fstat(fd, &info) == 0 && S_ISSOCK(info.st_mode);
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

MessageReader::Result MessageReader::feed(std::string_view bytes)
{
    m_pending.append(bytes);
    if (m_pending.size() >= WINDOW_UP.size()) {
        if (m_pending.compare(0, WINDOW_UP.size(), WINDOW_UP) != 0) {
            return Result::Garbage;
        }
        m_pending.erase(0, WINDOW_UP.size());
        return Result::WindowUp;
    }
    return WINDOW_UP.starts_with(m_pending) ? Result::Incomplete : Result::Garbage;
}

void tell_window_up()
{
    if (s_told) {
        return;
    }
    s_told = true;
    int fd = descriptor_of(std::getenv(FD_VARIABLE));
    if (fd < 0 || !is_socket(fd)) {
        return;
    }
    if (send(fd, WINDOW_UP.data(), WINDOW_UP.size(), MSG_NOSIGNAL) ==
        static_cast<ssize_t>(WINDOW_UP.size())) {
        wait_for_release(fd);
    }
    close(fd);
}

}  // namespace sdl_backend::keeper_handoff
