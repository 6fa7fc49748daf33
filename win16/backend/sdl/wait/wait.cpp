// One poll() over every descriptor watched, and the callbacks of those it found readable.
#include "wait/wait.h"

#include <poll.h>

#include <vector>

namespace sdl_backend {

void Wait::watch(int fd, Callback on_readable)
{
    if (fd >= 0) {
        m_watched[fd] = std::move(on_readable);
    }
}

void Wait::unwatch(int fd)
{
    m_watched.erase(fd);
}

void Wait::sleep(int timeout_ms)
{
    std::vector<pollfd> watched;
    watched.reserve(m_watched.size());
    for (const auto& [fd, callback] : m_watched) {
        watched.push_back(pollfd{fd, POLLIN, 0});
    }
    int ready = poll(watched.data(), watched.size(), timeout_ms);
    m_woken = std::chrono::steady_clock::now();
    if (ready <= 0) {
        return;
    }
    // A callback may watch or unwatch descriptors: each is looked up again before it runs.
    for (const pollfd& entry : watched) {
        if ((entry.revents & (POLLIN | POLLHUP | POLLERR)) == 0) {
            continue;
        }
        auto at = m_watched.find(entry.fd);
        if (at != m_watched.end()) {
            Callback callback = at->second;
            callback();
        }
    }
}

bool Wait::just_woke() const
{
    return std::chrono::steady_clock::now() - m_woken < std::chrono::milliseconds(1);
}

}  // namespace sdl_backend
