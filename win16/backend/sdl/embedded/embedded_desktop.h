// The embedded backend: the first full-screen surface is presented in the host window through
// the presenter, scaled with square pixels when the screen and the window differ in size (a
// resized window, or the VGA driver's 640 x 480); every other surface is only given an id and
// never shown, since the desktop around the host window is not ours to draw on. The display is
// the host window.
#pragma once

#include <SDL.h>
#include <backend/backend.h>

#include <chrono>
#include <deque>
#include <memory>
#include <optional>

#include "present/presenter.h"
#include "present/screen_scale.h"
#include "wait/wait.h"
#include "x11/host_window.h"

namespace sdl_backend {

class EmbeddedDesktop final : public backend::Backend {
public:
    explicit EmbeddedDesktop(std::unique_ptr<x11::HostWindow> host);
    ~EmbeddedDesktop() override;
    EmbeddedDesktop(const EmbeddedDesktop&) = delete;
    EmbeddedDesktop& operator=(const EmbeddedDesktop&) = delete;

    backend::Size display_size() const override { return m_host->size(); }
    void set_screen_size(backend::Size screen) override;
    uint64_t now_ms() override;

    backend::SurfaceId create_surface(const backend::SurfaceSpec& request) override;
    // An unshown surface has nowhere to move to; the drawn one fills the host window.
    void move_surface(backend::SurfaceId, const backend::Rect&) override {}
    void show_surface(backend::SurfaceId surface, bool visible) override;
    void raise_surface(backend::SurfaceId) override {}
    void destroy_surface(backend::SurfaceId surface) override;
    void present(backend::SurfaceId surface, const uint32_t* pixels, int width, int height,
                 int pitch, const backend::Rect& dirty) override;
    void present_filled(backend::SurfaceId surface, const uint32_t* pixels, int width, int height,
                        int pitch, const backend::Rect& dirty, uint32_t fill) override;

    bool wait_event(backend::Event& event, int timeout_ms) override;

    // The pointer and the input belong to the framework that runs us.
    void set_cursor_pos(int, int) override {}
    void set_cursor(const backend::CursorImage*) override {}
    void set_input_must_be_held(bool) override {}
    // The same desktop tools as a saver of its own window; a display mode never asks.
    bool set_desktop_wallpaper(const std::string& image) override;

private:
    bool take_host(backend::SurfaceId surface);
    void follow_host_size();
    void present_image(backend::SurfaceId surface, const PresentedImage& image,
                       const backend::Rect& dirty, std::optional<uint32_t> fill);
    // The host window, the screen fitted into it.
    Target target() const;
    // Asks the platform for the drawn surface's whole image.
    void ask_for_image();
    void show_black();
    bool host_changed();
    void hear_host();
    void empty_sdl_queue();

    std::unique_ptr<x11::HostWindow> m_host;
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
    backend::Size m_screen;
    ScreenScale m_scale;
    Presenter m_presenter;
    backend::SurfaceId m_next_surface = 1;
    // The surface drawn in the host window, and SDL's window on it.
    backend::SurfaceId m_drawn = backend::NO_SURFACE;
    SDL_Window* m_window = nullptr;
    bool m_visible = false;
    // The Expose events that ask the platform for the whole image.
    std::deque<backend::Event> m_pending;
    bool m_host_gone = false;
    // Requests may sit in Xlib's buffer: they are sent before the next sleep.
    bool m_unflushed = true;
    Wait m_wait;
};

}  // namespace sdl_backend
