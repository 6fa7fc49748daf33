// The monitors beside a locking window that stands outside the overlay window: each covered by
// a window of its own, above everything, black until the desktop presents the screen into it.
#pragma once

#include <SDL.h>
#include <backend/backend.h>

#include <vector>

namespace sdl_backend {

class MonitorWindows {
public:
    struct Covering {
        SDL_Window* window = nullptr;
        backend::Rect monitor;  // where the window stands on the desktop
    };

    MonitorWindows() = default;
    ~MonitorWindows() { uncover(); }
    MonitorWindows(const MonitorWindows&) = delete;
    MonitorWindows& operator=(const MonitorWindows&) = delete;

    // Covers each of the monitors with a black window.
    void cover(const std::vector<backend::Rect>& monitors);
    void uncover();
    bool covered() const { return !m_covering.empty(); }
    bool holds(Uint32 window_id) const;
    const std::vector<Covering>& covering() const { return m_covering; }
    std::vector<SDL_Window*> windows() const;

private:
    std::vector<Covering> m_covering;
};

}  // namespace sdl_backend
