// The backend's sleep: one poll() on the descriptors it watches (the X connections, the
// termination signals' pipe, whatever else a part of the backend asks it to watch), with the
// caller's timeout; after it, the callback of each descriptor found readable runs once, and
// nothing else is read.
#pragma once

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

private:
    std::map<int, Callback> m_watched;
};

}  // namespace sdl_backend
