// The backend's sleep: one poll() on the descriptors it watches (the X connections, the
// termination signals' pipe, whatever else a part of the backend asks it to watch), with the
// caller's timeout; after it, the callback of each descriptor found readable runs once, and
// nothing else is read.
#pragma once

#include <chrono>
#include <functional>
#include <map>

namespace sdl_backend {

class Wait {
public:
    using Callback = std::function<void()>;

    // Watches fd from now on: on_readable runs after each sleep that finds it readable (or hung
    // up). Watching a descriptor again replaces its callback.
    void watch(int fd, Callback on_readable);
    void unwatch(int fd);
    // Sleeps until a watched descriptor is readable or timeout_ms (-1: without limit) has
    // passed, then runs the callbacks of those that are. A signal ends the sleep early.
    void sleep(int timeout_ms);
    // Whether the last sleep ended less than a millisecond ago: what it found is what another
    // poll() would find, near enough, so that a look without waiting need not ask again (the
    // platform looks once more before and after each timer it runs).
    bool just_woke() const;

private:
    std::map<int, Callback> m_watched;
    std::chrono::steady_clock::time_point m_woken{};
};

}  // namespace sdl_backend
