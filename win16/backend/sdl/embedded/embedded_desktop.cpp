// The embedded backend's surfaces, its drawing in the host window and its wait, which hears
// of the host's resizes and destruction and of the termination signals, and of nothing else.
#include "embedded/embedded_desktop.h"

#include <poll.h>
#include <sdl_backend/embedded_backend.h>

#include <algorithm>
#include <array>

#include "video_start.h"
#include "wait/termination_signals.h"
#include "x11/window.h"

namespace sdl_backend {
namespace {

backend::Rect clipped(const backend::Rect& rect, int width, int height)
{
    int left = std::max(rect.x, 0);
    int top = std::max(rect.y, 0);
    int right = std::min(rect.x + rect.width, width);
    int bottom = std::min(rect.y + rect.height, height);
    return {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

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
}

EmbeddedDesktop::~EmbeddedDesktop()
{
    // SDL forgets a window it did not make and leaves it to its program.
    if (m_window != nullptr) {
        SDL_DestroyWindow(m_window);
    }
    stop_video();
}

void EmbeddedDesktop::set_screen_size(backend::Size screen)
{
    m_screen = screen;
    m_scale = ScreenScale(whole_of(m_host->size()), screen);
    show_image(whole_of(screen));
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

// Makes SDL's window on the host, which draws into it at its present size.
bool EmbeddedDesktop::take_host(backend::SurfaceId surface)
{
    m_window = SDL_CreateWindowFrom(reinterpret_cast<const void*>(m_host->id()));
    if (m_window == nullptr) {
        SDL_Log("the window cannot be drawn in: %s", SDL_GetError());
        return false;
    }
    m_drawn = surface;
    return true;
}

void EmbeddedDesktop::show_surface(backend::SurfaceId surface, bool visible)
{
    if (surface != m_drawn || m_visible == visible) {
        return;
    }
    m_visible = visible;
    if (visible) {
        show_image(whole_of(m_screen));
    } else {
        show_black();
    }
}

void EmbeddedDesktop::destroy_surface(backend::SurfaceId surface)
{
    if (surface != m_drawn) {
        return;
    }
    show_black();
    SDL_DestroyWindow(m_window);
    m_window = nullptr;
    m_drawn = backend::NO_SURFACE;
    m_visible = false;
    m_image.clear();
}

void EmbeddedDesktop::present(backend::SurfaceId surface, const uint32_t* pixels, int width,
                              int height, int pitch, const backend::Rect& dirty)
{
    if (surface != m_drawn || pixels == nullptr || width <= 0 || height <= 0 || pitch < width) {
        return;
    }
    backend::Rect part = clipped(dirty, width, height);
    if (m_image_width != width || m_image_height != height) {
        m_image.assign(static_cast<size_t>(width) * height, 0);
        m_image_width = width;
        m_image_height = height;
        part = {0, 0, width, height};
    }
    for (int row = part.y; row < part.y + part.height; ++row) {
        std::copy_n(pixels + static_cast<ptrdiff_t>(row) * pitch + part.x, part.width,
                    m_image.begin() + static_cast<ptrdiff_t>(row) * width + part.x);
    }
    show_image(part);
}

// Draws the changed part of the image where the screen stands in the host window; the whole
// image, with black around it, when the image is scaled.
void EmbeddedDesktop::show_image(const backend::Rect& changed)
{
    SDL_Surface* target =
        m_window != nullptr && m_visible ? SDL_GetWindowSurface(m_window) : nullptr;
    if (target == nullptr || m_image.empty() || changed.width <= 0 || changed.height <= 0) {
        return;
    }
    SDL_Surface* image =
        SDL_CreateRGBSurfaceWithFormatFrom(m_image.data(), m_image_width, m_image_height, 32,
                                           m_image_width * 4, SDL_PIXELFORMAT_RGB888);
    if (image == nullptr) {
        return;
    }
    SDL_SetSurfaceBlendMode(image, SDL_BLENDMODE_NONE);
    backend::Rect shown = m_scale.to_display({0, 0, m_image_width, m_image_height});
    SDL_Rect place{shown.x, shown.y, shown.width, shown.height};
    bool whole = changed.width == m_image_width && changed.height == m_image_height;
    if (place.w == m_image_width && place.h == m_image_height && !whole) {
        SDL_Rect part{changed.x, changed.y, changed.width, changed.height};
        SDL_Rect to{place.x + changed.x, place.y + changed.y, changed.width, changed.height};
        SDL_BlitSurface(image, &part, target, &to);
        SDL_UpdateWindowSurfaceRects(m_window, &to, 1);
    } else {
        SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
        SDL_BlitScaled(image, nullptr, target, &place);
        SDL_UpdateWindowSurface(m_window);
    }
    SDL_FreeSurface(image);
}

void EmbeddedDesktop::show_black()
{
    SDL_Surface* target = m_window != nullptr ? SDL_GetWindowSurface(m_window) : nullptr;
    if (target != nullptr) {
        SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
        SDL_UpdateWindowSurface(m_window);
    }
}

// SDL measures a window it did not make only when it takes it, so it takes the host again at
// its new size, and the screen is shown scaled into it.
void EmbeddedDesktop::follow_host_size()
{
    m_scale = ScreenScale(whole_of(m_host->size()), m_screen);
    if (m_window == nullptr) {
        return;
    }
    SDL_DestroyWindow(m_window);
    m_window = SDL_CreateWindowFrom(reinterpret_cast<const void*>(m_host->id()));
    if (m_window == nullptr) {
        SDL_Log("the resized window cannot be drawn in: %s", SDL_GetError());
        return;
    }
    show_image(whole_of(m_screen));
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
                show_image(whole_of(m_screen));
                break;
        }
    }
}

bool EmbeddedDesktop::wait_event(backend::Event& event, int timeout_ms)
{
    uint64_t deadline = now_ms() + static_cast<uint64_t>(std::max(timeout_ms, 0));
    for (;;) {
        // No input reaches the platform: SDL's events are read only to keep its queue empty.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        if (take_termination_request() || host_changed()) {
            event = {};
            event.type = backend::EventType::Terminate;
            return true;
        }
        // What our own requests read from either connection meanwhile is read before sleeping.
        if (m_host->events_waiting() || x11::events_waiting(m_window)) {
            continue;
        }
        uint64_t now = now_ms();
        if (timeout_ms >= 0 && now >= deadline) {
            return false;
        }
        sleep_until_events(timeout_ms < 0 ? -1 : static_cast<int>(deadline - now));
    }
}

// Sleeps on the host's connection, SDL's while it has a window on the host (its events are
// pumped so that its queue stays empty), and the termination signals' pipe.
void EmbeddedDesktop::sleep_until_events(int timeout_ms)
{
    std::array<pollfd, 3> watched{};
    nfds_t count = 0;
    for (int fd : {termination_fd(), m_host->connection_fd(), x11::connection_fd(m_window)}) {
        if (fd >= 0) {
            watched[count++] = pollfd{fd, POLLIN, 0};
        }
    }
    // A signal ends the sleep early (EINTR) or wakes it through its pipe; whatever poll
    // answers, the caller looks at everything again.
    poll(watched.data(), count, timeout_ms);
}

}  // namespace sdl_backend
