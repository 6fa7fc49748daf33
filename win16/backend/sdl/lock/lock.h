// The lock of a shown full-screen surface: it holds keyboard and pointer, stands where no other
// program's window comes above it (the composite overlay window; else it raises itself as soon
// as the X server tells of a window above it), covers the whole X screen as its size changes,
// and a server without the overlay has every other monitor covered by a window of its own
// beside it, which the desktop presents the screen into. A lock
// that another program keeps from the input, or whose window it unmaps or destroys, ends the
// process at once.
#pragma once

#include <SDL.h>
#include <backend/backend.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "lock/monitor_windows.h"
#include "x11/focus_watch.h"

struct SDL_SysWMmsg;

namespace sdl_backend {

class Wait;

class Lock {
public:
    // What the lock asks of the desktop whose surfaces it locks.
    class Desktop {
    public:
        // The windows of every surface, which the lock never counts as another program's.
        virtual std::vector<SDL_Window*> surface_windows() const = 0;
        // Raises a surface and, above it, every surface it owns.
        virtual void raise_with_owned(backend::SurfaceId surface) = 0;
        // The monitors beside the primary one, which a lock outside the overlay window covers
        // with windows of their own.
        virtual std::vector<backend::Rect> other_monitors() const = 0;

    protected:
        ~Desktop() = default;
    };

    // The focus watch's connection is slept on through wait.
    Lock(Desktop& desktop, Wait& wait);
    ~Lock();
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

    void set_input_must_be_held(bool must) { m_input_must_be_held = must; }

    // A full-screen surface is shown: its window enters the cover before it is mapped, so that
    // it is never shown below another program's window; presented: it showed an image before.
    // Then take_hold().
    void enter(backend::SurfaceId surface, SDL_Window* window, bool in_overlay, bool presented);
    // A full-screen surface is hidden or destroyed: its input and cover are let go. Then
    // take_hold().
    void leave(backend::SurfaceId surface);
    // The surface's window has shown its first image: input is grabbed from then on.
    void presented(backend::SurfaceId surface);
    // Holds what the shown full-screen surfaces need (input, stacking, monitor windows), or lets
    // all of it go once none is shown.
    void take_hold();
    // The desktop ends: the monitor windows and the focus watch go before SDL does; the grabs and
    // the cover go with the windows.
    void drop();

    bool locks(backend::SurfaceId surface) const { return m_covered.count(surface) != 0; }
    // The locking surface, NO_SURFACE for none; a monitor window stands in for it.
    backend::SurfaceId locking_surface() const;
    bool covers_monitor(Uint32 window_id) const { return m_monitor_windows.holds(window_id); }
    // The windows over the monitors beside a lock outside the overlay window, none else.
    const std::vector<MonitorWindows::Covering>& monitor_windows() const
    {
        return m_monitor_windows.covering();
    }
    // Every window of ours: the surfaces' and the monitor windows.
    std::vector<SDL_Window*> own_windows() const;

    // What an X event (one of SDL's window-manager events) tells of the stacking.
    void hear_stacking(const SDL_SysWMmsg& message);
    // SDL heard the locking window gain or lose the focus, or the pointer enter it, and let its
    // grabs go as it does then.
    void sdl_let_go();
    // The desktop placed its windows for the new screen: the lock covers it again.
    void screen_followed();
    // How long until a grab not held is tried again (-1: none is due), and trying it then.
    int time_to_retry() const;
    void retry_when_due();

private:
    struct Covered {
        SDL_Window* window = nullptr;
        bool overlay_entered = false;
        // The desktop has a window manager, which owns the focus; outside the overlay window it
        // also places and focuses this window.
        bool window_manager = false;
        bool presented = false;
        // SDL no longer hears of the window's focus changes and crossings.
        bool withheld = false;
        // The serial of our request that mapped the window: an unmapping the server tells of
        // from then on is another program's.
        unsigned long mapped_at = 0;
    };

    const Covered* locking() const;
    void hear_focus_watch();
    void watch_focus_of(SDL_Window* window);
    void keep_locked();
    void take_input(Covered& covered);
    void stay_on_top();
    void withhold_from_sdl(Covered& covered, bool sdl_let_go);
    bool any_in_overlay() const;

    Desktop& m_desktop;
    Wait& m_wait;
    std::map<backend::SurfaceId, Covered> m_covered;
    MonitorWindows m_monitor_windows;
    std::unique_ptr<x11::FocusWatch> m_focus_watch;
    SDL_Window* m_focus_watched = nullptr;
    bool m_input_must_be_held = false;
    bool m_input_held = false;
    // Since when a locking surface has wanted keyboard and pointer without holding them.
    std::optional<uint64_t> m_input_wanted_since;
    // When the lock last tried to take keyboard and pointer.
    uint64_t m_last_try = 0;
};

}  // namespace sdl_backend
