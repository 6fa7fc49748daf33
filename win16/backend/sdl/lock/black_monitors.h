// The monitors beside a locking window that stands outside the overlay window: each covered by
// a window of its own, black, above everything.
#pragma once

#include <SDL.h>

#include <vector>

namespace sdl_backend {

class BlackMonitors {
public:
    BlackMonitors() = default;
    ~BlackMonitors() { uncover(); }
    BlackMonitors(const BlackMonitors&) = delete;
    BlackMonitors& operator=(const BlackMonitors&) = delete;

    // Covers every monitor but the first.
    void cover();
    void uncover();
    bool covered() const { return !m_windows.empty(); }
    bool holds(Uint32 window_id) const;
    const std::vector<SDL_Window*>& windows() const { return m_windows; }

private:
    std::vector<SDL_Window*> m_windows;
};

}  // namespace sdl_backend
