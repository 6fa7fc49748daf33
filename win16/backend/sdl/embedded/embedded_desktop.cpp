// The embedded backend's surfaces, its presents in the host window and its wait, which hears of
// the host's resizes, exposures and destruction and of the termination signals, and of nothing
// else; it asks the platform for the whole image when the host needs it again.
#include "embedded/embedded_desktop.h"

#include <desktop/wallpaper.h>
#include <sdl_backend/embedded_backend.h>

#include <algorithm>

#include "video_start.h"
#include "wait/termination_signals.h"
#include "x11/window.h"

namespace sdl_backend {
namespace {

backend::Rect whole_of(backend::Size size)
{
    return {0, 0, size.width, size.height};
}

}  // namespace

std::unique_ptr<backend::Backend> create_embedded(std::optional<uint32_t> window,
                                                  std::string& error)
{
    if (!start_video()) {
        return nullptr;
    }
    std::unique_ptr<x11::HostWindow> host = x11::HostWindow::open(window, error);
    if (!host) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return std::make_unique<EmbeddedDesktop>(std::move(host));
}

EmbeddedDesktop::EmbeddedDesktop(std::unique_ptr<x11::HostWindow> host)
    : m_host(std::move(host)), m_screen(m_host->size()), m_scale(whole_of(m_host->size()), m_screen)
{
    m_wait.watch(termination_fd(), empty_termination_pipe);
    m_wait.watch(m_host->connection_fd(), [this] { hear_host(); });
}

EmbeddedDesktop::~EmbeddedDesktop()
{
    // The framebuffer goes before the connection it was made on. SDL forgets a window it did
    // not make and leaves it to its program.
    m_presenter.forget(m_drawn);
    if (m_window != nullptr) {
        SDL_DestroyWindow(m_window);
    }
    stop_video();
}

void EmbeddedDesktop::set_screen_size(backend::Size screen)
{
    m_unflushed = true;
    m_screen = screen;
    m_scale = ScreenScale(whole_of(m_host->size()), screen);
    ask_for_image();
}

uint64_t EmbeddedDesktop::now_ms()
{
    auto elapsed = std::chrono::steady_clock::now() - m_start;
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

backend::SurfaceId EmbeddedDesktop::create_surface(const backend::SurfaceSpec& request)
{
    backend::SurfaceId id = m_next_surface++;
    if (request.full_screen && m_drawn == backend::NO_SURFACE && !take_host(id)) {
        return backend::NO_SURFACE;
    }
    return id;
}

// Makes SDL's window on the host: the presenter's target, and SDL's window surface where the
// presenter needs it.
bool EmbeddedDesktop::take_host(backend::SurfaceId surface)
{
    m_window = SDL_CreateWindowFrom(reinterpret_cast<const void*>(m_host->id()));
    if (m_window == nullptr) {
        SDL_Log("the window cannot be drawn in: %s", SDL_GetError());
        return false;
    }
    m_wait.watch(x11::connection_fd(m_window), [this] { empty_sdl_queue(); });
    m_drawn = surface;
    m_unflushed = true;
    return true;
}

void EmbeddedDesktop::show_surface(backend::SurfaceId surface, bool visible)
{
    m_unflushed = true;
    if (surface != m_drawn || m_visible == visible) {
        return;
    }
    m_visible = visible;
    if (visible) {
        ask_for_image();
    } else {
        show_black();
    }
}

void EmbeddedDesktop::destroy_surface(backend::SurfaceId surface)
{
    m_unflushed = true;
    if (surface != m_drawn) {
        return;
    }
    show_black();
    SDL_DestroyWindow(m_window);
    m_window = nullptr;
    m_drawn = backend::NO_SURFACE;
    m_visible = false;
    m_pending.clear();
}

void EmbeddedDesktop::present(backend::SurfaceId surface, const uint32_t* pixels, int width,
                              int height, int pitch, const backend::Rect& dirty)
{
    present_image(surface, PresentedImage{pixels, width, height, pitch}, dirty, std::nullopt);
}

void EmbeddedDesktop::present_filled(backend::SurfaceId surface, const uint32_t* pixels, int width,
                                     int height, int pitch, const backend::Rect& dirty,
                                     uint32_t fill)
{
    present_image(surface, PresentedImage{pixels, width, height, pitch}, dirty, fill);
}

// An unshown surface's pixels go nowhere: once it is shown, the platform is asked for them.
void EmbeddedDesktop::present_image(backend::SurfaceId surface, const PresentedImage& image,
                                    const backend::Rect& dirty, std::optional<uint32_t> fill)
{
    if (surface != m_drawn || !m_visible || m_window == nullptr) {
        return;
    }
    m_unflushed = true;
    m_presenter.present(m_drawn, target(), image, dirty, fill);
}

Target EmbeddedDesktop::target() const
{
    backend::Rect shown = m_scale.to_display(whole_of(m_screen));
    return Target{m_window, whole_of(m_host->size()), shown};
}

void EmbeddedDesktop::ask_for_image()
{
    if (m_drawn == backend::NO_SURFACE || !m_visible) {
        return;
    }
    m_presenter.make_stale(m_drawn);
    backend::Event expose;
    expose.type = backend::EventType::Expose;
    expose.surface = m_drawn;
    m_pending.push_back(expose);
}

void EmbeddedDesktop::show_black()
{
    m_presenter.forget(m_drawn);
    if (m_window != nullptr) {
        Presenter::fill_window(m_window, m_host->size(), 0x000000);
    }
}

// SDL measures a window it did not make only when it takes it, so it takes the host again at
// its new size (its window surface must be as large as the host), and the screen is shown
// scaled into it.
void EmbeddedDesktop::follow_host_size()
{
    m_unflushed = true;
    m_scale = ScreenScale(whole_of(m_host->size()), m_screen);
    if (m_window == nullptr) {
        return;
    }
    m_presenter.forget(m_drawn);
    SDL_DestroyWindow(m_window);
    m_window = SDL_CreateWindowFrom(reinterpret_cast<const void*>(m_host->id()));
    if (m_window == nullptr) {
        SDL_Log("the resized window cannot be drawn in: %s", SDL_GetError());
        return;
    }
    ask_for_image();
}

// Answers the host's changes; true once the host window is gone.
bool EmbeddedDesktop::host_changed()
{
    for (;;) {
        switch (m_host->next_change()) {
            case x11::HostWindow::Change::Nothing:
                return false;
            case x11::HostWindow::Change::Destroyed:
                return true;
            case x11::HostWindow::Change::Resized:
                follow_host_size();
                break;
            case x11::HostWindow::Change::Exposed:
                if (m_window != nullptr && !m_presenter.show_again(m_drawn, target())) {
                    ask_for_image();
                }
                break;
        }
    }
}

bool EmbeddedDesktop::set_desktop_wallpaper(const std::string& image)
{
    return desktop::set_desktop_background(image) != desktop::Outcome::Failed;
}

// One wait per wake-up, as the desktop's: the host's connection is read when poll() finds it
// readable (or Xlib already holds its events), SDL's connection pumped and emptied then, since
// no input reaches the platform, and the signals' pipe emptied.
bool EmbeddedDesktop::wait_event(backend::Event& event, int timeout_ms)
{
    uint64_t deadline = now_ms() + static_cast<uint64_t>(std::max(timeout_ms, 0));
    bool slept = false;
    for (;;) {
        if (take_termination_request() || m_host_gone) {
            event = {};
            event.type = backend::EventType::Terminate;
            return true;
        }
        if (!m_pending.empty()) {
            event = m_pending.front();
            m_pending.pop_front();
            return true;
        }
        // What our own requests read from either connection meanwhile is read before sleeping.
        if (m_host->events_queued()) {
            hear_host();
            continue;
        }
        if (x11::events_queued(m_window)) {
            empty_sdl_queue();
            continue;
        }
        if (m_unflushed) {
            x11::flush(m_window);
            m_unflushed = false;
            continue;
        }
        uint64_t now = now_ms();
        bool due = timeout_ms >= 0 && now >= deadline;
        if (due && (slept || m_wait.just_woke())) {
            return false;
        }
        m_wait.sleep(timeout_ms < 0 ? -1 : static_cast<int>(deadline - std::min(now, deadline)));
        slept = true;
    }
}

void EmbeddedDesktop::hear_host()
{
    m_host_gone = m_host_gone || host_changed();
}

// No input reaches the platform: SDL's events are read only to keep its queue empty.
void EmbeddedDesktop::empty_sdl_queue()
{
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

}  // namespace sdl_backend
