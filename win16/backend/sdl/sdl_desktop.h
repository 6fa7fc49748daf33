// The SDL backend: one borderless native window for each surface, placed where the surface
// stands on the screen. A shown full-screen surface locks the desktop: it covers the whole X
// screen from inside the composite overlay window (on a server without one: the first monitor,
// with every other monitor covered in black), showing the screen on the first monitor, and holds
// keyboard and pointer.
#pragma once

#include <SDL.h>
#include <backend/backend.h>

struct SDL_SysWMmsg;

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "present/presenter.h"
#include "present/screen_scale.h"
#include "x11/focus_watch.h"

namespace sdl_backend {

struct NativeSurface {
    backend::SurfaceSpec request;
    SDL_Window* window = nullptr;
    bool visible = false;
    // The window has shown its first image; input is only grabbed from then on.
    bool presented = false;
    // SDL no longer hears of the focus changes of a locking window (desktop_lock.cpp).
    bool focus_withheld = false;
    // A full-screen surface on a server with the composite overlay window stands inside it.
    bool in_overlay = false;
    bool overlay_entered = false;
    // The serial of our request that mapped the window last: an unmapping the server tells of
    // from then on is another program's.
    unsigned long mapped_at = 0;
};

class SdlDesktop final : public backend::Backend {
public:
    SdlDesktop();
    ~SdlDesktop() override;
    SdlDesktop(const SdlDesktop&) = delete;
    SdlDesktop& operator=(const SdlDesktop&) = delete;

    backend::Size display_size() const override;
    void set_screen_size(backend::Size screen) override;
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
    void set_input_must_be_held(bool must) override { m_input_must_be_held = must; }
    bool set_desktop_wallpaper(const std::string& image) override;

private:
    NativeSurface* find(backend::SurfaceId surface);
    backend::SurfaceId surface_of_window(Uint32 window_id) const;
    backend::Rect window_place(const NativeSurface& surface) const;
    void place_window(NativeSurface& surface);
    void raise_with_owned(backend::SurfaceId surface);
    void present_image(backend::SurfaceId surface, const PresentedImage& image,
                       const backend::Rect& dirty, std::optional<uint32_t> fill);
    // The surface's window, and where the image stands in it.
    Target target_of(const NativeSurface& surface) const;
    SDL_Cursor* make_cursor(const backend::CursorImage& cursor) const;

    // Full screen: grab, black monitors, staying on top (desktop_lock.cpp).
    bool is_locking(const NativeSurface& surface) const;
    void update_lock();
    void keep_locked();
    void take_input(NativeSurface& surface);
    void stay_on_top();
    void retry_grab();
    int time_to_grab_retry();
    void hear_focus_watch();
    void enter_cover(NativeSurface& surface);
    void leave_cover(NativeSurface& surface);
    void follow_screen();
    void hear_stacking(const SDL_SysWMmsg& message);
    const NativeSurface* locking_surface() const;
    SDL_Window* locking_window() const;
    bool locking_in_overlay() const;
    void withhold_focus_changes(NativeSurface& surface);
    void cover_other_monitors();
    void uncover_other_monitors();
    std::vector<SDL_Window*> own_windows() const;

    // The input focus without a window manager (desktop_focus.cpp).
    void focus_when_mapped(backend::SurfaceId surface);
    void give_wanted_focus();
    void focus_clicked(Uint32 window_id);

    // Input (desktop_input.cpp).
    void translate(const SDL_Event& sdl_event);
    void translate_key(const SDL_KeyboardEvent& key);
    void translate_text(const char* text, uint8_t modifiers);
    void translate_window_event(const SDL_WindowEvent& window_event);
    void translate_pointer(backend::Event& event, Uint32 window_id, int x, int y);

    // Sleeping until something happens (desktop_wait.cpp).
    SDL_Window* any_window() const;
    void sleep_until_events(int timeout_ms);

    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
    // The whole X screen, which a locking window in the overlay covers.
    backend::Rect m_x_screen;
    // The first monitor, where the screen is shown.
    backend::Rect m_display;
    backend::Size m_screen;
    ScreenScale m_scale;
    Presenter m_presenter;
    std::map<backend::SurfaceId, NativeSurface> m_surfaces;
    backend::SurfaceId m_next_surface = 1;
    std::vector<SDL_Window*> m_black_monitors;
    std::deque<backend::Event> m_pending;
    SDL_Cursor* m_cursor = nullptr;
    // The image m_cursor was made from: the platform sets the same cursor on every move.
    std::vector<uint32_t> m_cursor_image;
    // When the lock last tried to take keyboard and pointer.
    uint64_t m_last_lock_check = 0;
    std::unique_ptr<x11::FocusWatch> m_focus_watch;
    SDL_Window* m_focus_watched = nullptr;
    bool m_input_must_be_held = false;
    bool m_input_held = false;
    // Since when a locking surface has wanted keyboard and pointer without holding them.
    std::optional<uint64_t> m_input_wanted_since;
    // The surface raised last, still to get the input focus once its window is mapped.
    backend::SurfaceId m_focus_wanted = backend::NO_SURFACE;
};

}  // namespace sdl_backend
