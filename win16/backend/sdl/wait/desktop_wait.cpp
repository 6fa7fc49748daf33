// The backend's wait: it sleeps until the X server sends something, a termination signal
// arrives, a login check has its verdict, the caller's time is up or a grab not held is due to
// be tried again, and wakes for nothing else. SDL's own wait is not used: it sleeps on SDL's X
// connection alone, so it would hear neither the signals nor the lock's own connection.
#include <poll.h>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "sdl_desktop.h"
#include "wait/termination_signals.h"
#include "x11/window.h"

namespace sdl_backend {
namespace {

// The earlier of two timeouts, -1 standing for none.
int earlier(int a, int b)
{
    if (a < 0) {
        return b;
    }
    return b < 0 ? a : std::min(a, b);
}

}  // namespace

bool SdlDesktop::wait_event(backend::Event& event, int timeout_ms)
{
    uint64_t deadline = now_ms() + static_cast<uint64_t>(std::max(timeout_ms, 0));
    for (;;) {
        if (take_termination_request()) {
            event = {};
            event.type = backend::EventType::Terminate;
            return true;
        }
        retry_grab();
        hear_focus_watch();
        give_wanted_focus();
        if (std::optional<backend::Event> verdict = m_login.take_verdict()) {
            m_pending.push_back(std::move(*verdict));
        }
        if (!m_pending.empty()) {
            event = m_pending.front();
            m_pending.pop_front();
            return true;
        }
        SDL_Event sdl_event;
        if (SDL_PollEvent(&sdl_event) != 0) {
            translate(sdl_event);
            continue;
        }
        // What our own requests read from the connection meanwhile is pumped before sleeping.
        if (x11::events_waiting(any_window())) {
            continue;
        }
        uint64_t now = now_ms();
        if (timeout_ms >= 0 && now >= deadline) {
            return false;
        }
        int left = timeout_ms < 0 ? -1 : static_cast<int>(deadline - now);
        sleep_until_events(earlier(left, time_to_grab_retry()));
    }
}

SDL_Window* SdlDesktop::any_window() const
{
    if (!m_surfaces.empty()) {
        return m_surfaces.begin()->second.window;
    }
    return m_black_monitors.empty() ? nullptr : m_black_monitors.front();
}

// Without a window there is no X connection of SDL's to sleep on, and nothing to hear on it.
void SdlDesktop::sleep_until_events(int timeout_ms)
{
    std::array<pollfd, 4> watched{};
    nfds_t count = 0;
    for (int fd : {termination_fd(), x11::connection_fd(any_window()),
                   m_focus_watch != nullptr ? m_focus_watch->fd() : -1, m_login.fd()}) {
        if (fd >= 0) {
            watched[count++] = pollfd{fd, POLLIN, 0};
        }
    }
    // A signal ends the sleep early (EINTR) or wakes it through its pipe; whatever poll
    // answers, the caller looks at everything again.
    poll(watched.data(), count, timeout_ms);
}

}  // namespace sdl_backend
