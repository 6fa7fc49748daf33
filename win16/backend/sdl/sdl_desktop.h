// The SDL backend: one borderless native window for each surface, placed where the surface
// stands on the screen, which is the primary monitor. A shown full-screen surface locks the
// desktop: it covers the whole X screen from inside the composite overlay window (on a server
// without one: the primary monitor, with every other monitor covered by a window of its own),
// shows the screen on every monitor (or on the primary alone, the others black) and holds
// keyboard and pointer. The monitors are the X server's (x11/monitors.h), followed as they
// change. The desktop owns its surfaces and hands each concern to a part of its own: the
// presenter, the lock, input, the focus where no window manager gives it, the cursor and the
// wait.
#pragma once

#include <SDL.h>
#include <backend/backend.h>

#include <chrono>
#include <deque>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "desktop_geometry.h"
#include "input/cursor.h"
#include "input/focus_without_manager.h"
#include "input/input.h"
#include "lock/lock.h"
#include "login_watch.h"
#include "present/presenter.h"
#include "wait/wait.h"
#include "x11/display_dpi.h"
#include "x11/monitors.h"

namespace sdl_backend {

struct NativeSurface {
    backend::SurfaceSpec request;
    SDL_Window* window = nullptr;
    bool visible = false;
    // The window has shown its first image.
    bool presented = false;
    // A full-screen surface on a server with the composite overlay window stands inside it.
    bool in_overlay = false;
    // How many targets (the surface on each monitor) its last present drew into.
    size_t targets = 0;
    // The parts of its window that no monitor shows are to be filled black before the next
    // present: the window is new, exposed, or the monitors changed.
    bool outside_due = true;
};

class SdlDesktop final : public backend::Backend, Lock::Desktop, Input::Surfaces {
public:
    SdlDesktop();
    ~SdlDesktop() override;
    SdlDesktop(const SdlDesktop&) = delete;
    SdlDesktop& operator=(const SdlDesktop&) = delete;

    backend::Size display_size() const override;
    void set_screen_size(backend::Size screen) override;
    int display_dpi() const override { return x_display_dpi(); }
    uint64_t now_ms() override;

    backend::SurfaceId create_surface(const backend::SurfaceSpec& request) override;
    void move_surface(backend::SurfaceId surface, const backend::Rect& rect) override;
    void show_surface(backend::SurfaceId surface, bool visible) override;
    void raise_surface(backend::SurfaceId surface) override;
    void destroy_surface(backend::SurfaceId surface) override;
    void present(backend::SurfaceId surface, const uint32_t* pixels, int width, int height,
                 int pitch, const backend::Rect& dirty) override;
    void present_filled(backend::SurfaceId surface, const uint32_t* pixels, int width, int height,
                        int pitch, const backend::Rect& dirty, uint32_t fill) override;

    bool wait_event(backend::Event& event, int timeout_ms) override;

    void set_cursor_pos(int x, int y) override;
    void set_cursor(const backend::CursorImage* cursor) override;
    void set_input_must_be_held(bool must) override { m_lock.set_input_must_be_held(must); }
    void set_other_monitors(backend::OtherMonitors shown) override { m_other_monitors = shown; }
    bool set_desktop_wallpaper(const std::string& image) override;
    bool begin_login_check(std::string_view typed) override { return m_login.begin(typed); }

private:
    // What the lock asks of the desktop.
    std::vector<SDL_Window*> surface_windows() const override;
    void raise_with_owned(backend::SurfaceId surface) override;
    std::vector<backend::Rect> other_monitors() const override;
    // What input asks of the desktop.
    backend::SurfaceId surface_of_window(Uint32 window_id) const override;
    std::optional<backend::Rect> placed_window(backend::SurfaceId surface,
                                               SDL_Window* window) const override;
    bool shown_on_every_monitor(backend::SurfaceId surface) const override;

    // The X screen grew, shrank or changed its monitors: every window is placed again and
    // presented whole, and the lock covers the screen again.
    void follow_screen();

    NativeSurface* find(backend::SurfaceId surface);
    const NativeSurface* find(backend::SurfaceId surface) const;
    backend::Rect window_place(const NativeSurface& surface) const;
    void place_window(NativeSurface& surface);
    void present_image(backend::SurfaceId surface, const PresentedImage& image,
                       const backend::Rect& dirty, std::optional<uint32_t> fill);
    // The windows and their parts that show the surface, and where the image stands in each:
    // one for a surface of the screen, one for each monitor that shows a full-screen one.
    using Targets = std::vector<std::pair<Presenter::TargetId, Target>>;
    Targets targets_of(backend::SurfaceId id, const NativeSurface& surface) const;
    // Fills black what of the surface's window no target shows, once it is due.
    void fill_outside_targets(NativeSurface& surface, const Targets& targets);
    // The presenter forgets the surface's targets from the first one on.
    void forget_targets(backend::SurfaceId id, NativeSurface& surface, size_t first);
    void make_targets_stale(backend::SurfaceId id, NativeSurface& surface);

    // SDL's events (desktop_events.cpp): window events answered here, the rest handed on.
    // Takes one event from SDL's queue, without pumping it; false when it is empty.
    bool take_sdl_event();
    void take(const SDL_Event& sdl_event);
    void take_window_event(const SDL_WindowEvent& window_event);
    bool show_again(backend::SurfaceId id, NativeSurface& surface);
    void focus_clicked(Uint32 window_id);
    SDL_Window* any_window() const;

    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
    x11::Monitors m_monitors;
    DesktopGeometry m_geometry;
    backend::OtherMonitors m_other_monitors = backend::OtherMonitors::SameScreen;
    std::map<backend::SurfaceId, NativeSurface> m_surfaces;
    backend::SurfaceId m_next_surface = 1;
    std::deque<backend::Event> m_pending;
    // Requests may sit in Xlib's buffer: they are sent before the next sleep.
    bool m_unflushed = true;
    Wait m_wait;
    Presenter m_presenter;
    Lock m_lock{*this, m_wait};
    Input m_input{*this, m_geometry};
    FocusWithoutManager m_focus;
    Cursor m_cursor;
    // The login check, whose verdict the wait hears (login_watch.cpp).
    LoginWatch m_login;
};

}  // namespace sdl_backend
