// The SDL backend's start and end, its surfaces as native windows, their presents and the
// pointer.
#include "sdl_desktop.h"

#include <desktop/wallpaper.h>
#include <keeper_handoff/keeper_handoff.h>
#include <sdl_backend/sdl_backend.h>

#include <algorithm>

#include "input/windows_1252.h"
#include "video_start.h"
#include "wait/termination_signals.h"
#include "x11/cover.h"
#include "x11/window.h"

namespace sdl_backend {
namespace {

// The presenter's name for a surface on a monitor: the surface's own on the primary one.
Presenter::TargetId target_id(backend::SurfaceId surface, size_t monitor)
{
    return (static_cast<Presenter::TargetId>(monitor) << 32) | surface;
}

backend::Rect inside(const backend::Rect& rect, const backend::Rect& window)
{
    return {rect.x - window.x, rect.y - window.y, rect.width, rect.height};
}

}  // namespace

std::unique_ptr<backend::Backend> create()
{
    // The keeper's socket is looked for before anything is opened: a descriptor opened later
    // could carry the number that the keeper's variable names.
    keeper_handoff::under_keeper();
    if (!start_video()) {
        return nullptr;
    }
    return std::make_unique<SdlDesktop>();
}

SdlDesktop::SdlDesktop()
    : m_geometry(m_monitors.screen(), m_monitors.list(),
                 {m_monitors.primary().width, m_monitors.primary().height})
{
    m_wait.watch(termination_fd(), empty_termination_pipe);
    m_wait.watch(m_monitors.fd(), [this] {
        if (m_monitors.take_changes()) {
            follow_screen();
        }
    });
    // A login check's verdict wakes the wait and becomes the next event.
    if (m_login.fd() >= 0) {
        m_wait.watch(m_login.fd(), [this] {
            if (std::optional<backend::Event> verdict = m_login.take_verdict()) {
                m_pending.push_back(std::move(*verdict));
            }
        });
    }
    SDL_EventState(SDL_TEXTINPUT, SDL_ENABLE);
    // The X events that tell a locked screen of the stacking and of the screen's size.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    SDL_StartTextInput();
}

SdlDesktop::~SdlDesktop()
{
    m_lock.drop();
    for (auto& [id, surface] : m_surfaces) {
        forget_targets(id, surface, 0);
        SDL_DestroyWindow(surface.window);
    }
    stop_video();
}

backend::Size SdlDesktop::display_size() const
{
    return {m_geometry.display.width, m_geometry.display.height};
}

void SdlDesktop::set_screen_size(backend::Size screen)
{
    m_unflushed = true;
    m_geometry = DesktopGeometry(m_geometry.x_screen, m_monitors.list(), screen);
    m_cursor.forget_image();
    for (auto& [id, surface] : m_surfaces) {
        place_window(surface);
    }
}

// Milliseconds since this object was made, from a clock that does not jump when the system time is
// set.
uint64_t SdlDesktop::now_ms()
{
    auto elapsed = std::chrono::steady_clock::now() - m_start;
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

NativeSurface* SdlDesktop::find(backend::SurfaceId surface)
{
    auto at = m_surfaces.find(surface);
    return at == m_surfaces.end() ? nullptr : &at->second;
}

const NativeSurface* SdlDesktop::find(backend::SurfaceId surface) const
{
    auto at = m_surfaces.find(surface);
    return at == m_surfaces.end() ? nullptr : &at->second;
}

// Where the native window stands on the desktop: a full-screen surface takes the whole X
// screen from the overlay window, or else the whole primary monitor; the others their scaled
// screen rectangle.
backend::Rect SdlDesktop::window_place(const NativeSurface& surface) const
{
    if (surface.request.full_screen) {
        return surface.in_overlay ? m_geometry.x_screen : m_geometry.display;
    }
    backend::Rect place = m_geometry.scale.to_display(surface.request.rect);
    place.width = std::max(place.width, 1);
    place.height = std::max(place.height, 1);
    return place;
}

void SdlDesktop::place_window(NativeSurface& surface)
{
    backend::Rect place = window_place(surface);
    SDL_SetWindowPosition(surface.window, place.x, place.y);
    SDL_SetWindowSize(surface.window, place.width, place.height);
}

backend::SurfaceId SdlDesktop::create_surface(const backend::SurfaceSpec& request)
{
    m_unflushed = true;
    NativeSurface surface;
    surface.request = request;
    Uint32 flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN;
    if (request.topmost || request.full_screen) {
        flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    }
    if (request.owner != backend::NO_SURFACE) {
        flags |= SDL_WINDOW_SKIP_TASKBAR;
    }
    backend::Rect place = window_place(surface);
    surface.window = SDL_CreateWindow(utf8_from_windows_1252(request.title).c_str(), place.x,
                                      place.y, place.width, place.height, flags);
    if (surface.window == nullptr) {
        SDL_Log("a window cannot be made: %s", SDL_GetError());
        return backend::NO_SURFACE;
    }
    // SDL's X connection, the same for every window, is slept on from its first window on.
    m_wait.watch(x11::connection_fd(surface.window), [] { SDL_PumpEvents(); });
    // In the overlay window no window manager sees it: it is sized to the whole X screen here.
    // Beside it, for a window manager: no panel or dock stays above the window. Without one the
    // window already covers the monitor, and SDL would wait in vain for one to confirm it.
    if (request.full_screen && x11::has_overlay(surface.window)) {
        surface.in_overlay = true;
        place_window(surface);
    } else if (request.full_screen && x11::has_window_manager(surface.window)) {
        SDL_SetWindowFullscreen(surface.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    if (NativeSurface* owner = find(request.owner)) {
        x11::set_owner(surface.window, owner->window);
    }
    backend::SurfaceId id = m_next_surface++;
    m_surfaces.emplace(id, std::move(surface));
    return id;
}

void SdlDesktop::move_surface(backend::SurfaceId id, const backend::Rect& rect)
{
    m_unflushed = true;
    if (NativeSurface* surface = find(id)) {
        surface->request.rect = rect;
        place_window(*surface);
    }
}

void SdlDesktop::show_surface(backend::SurfaceId id, bool visible)
{
    m_unflushed = true;
    NativeSurface* surface = find(id);
    if (surface == nullptr || surface->visible == visible) {
        return;
    }
    surface->visible = visible;
    if (visible) {
        if (surface->request.full_screen) {
            m_lock.enter(id, surface->window, surface->in_overlay, surface->presented);
        }
        SDL_ShowWindow(surface->window);
        raise_with_owned(id);
        m_focus.want(surface->window);
    } else {
        m_lock.leave(id);
        m_focus.forget(surface->window);
        SDL_HideWindow(surface->window);
    }
    m_lock.take_hold();
}

void SdlDesktop::raise_surface(backend::SurfaceId id)
{
    m_unflushed = true;
    NativeSurface* surface = find(id);
    if (surface == nullptr) {
        return;
    }
    raise_with_owned(id);
    if (surface->visible) {
        m_focus.want(surface->window);
    }
}

// Raises a surface and then, above it, every surface it owns, so that owned ones stay on top.
void SdlDesktop::raise_with_owned(backend::SurfaceId id)
{
    // The caller must know that id exists, as the result is not checked. A hidden surface is not
    // raised itself, but the surfaces it owns are still visited.
    NativeSurface* surface = find(id);
    if (surface->visible) {
        SDL_RaiseWindow(surface->window);
    }
    for (auto& [owned_id, owned] : m_surfaces) {
        if (owned.request.owner == id) {
            raise_with_owned(owned_id);
        }
    }
}

void SdlDesktop::destroy_surface(backend::SurfaceId id)
{
    m_unflushed = true;
    NativeSurface* surface = find(id);
    if (surface == nullptr) {
        return;
    }
    m_lock.leave(id);
    m_focus.forget(surface->window);
    forget_targets(id, *surface, 0);
    SDL_DestroyWindow(surface->window);
    m_surfaces.erase(id);
    m_lock.take_hold();
}

void SdlDesktop::present(backend::SurfaceId id, const uint32_t* pixels, int width, int height,
                         int pitch, const backend::Rect& dirty)
{
    present_image(id, PresentedImage{pixels, width, height, pitch}, dirty, std::nullopt);
}

void SdlDesktop::present_filled(backend::SurfaceId id, const uint32_t* pixels, int width,
                                int height, int pitch, const backend::Rect& dirty, uint32_t fill)
{
    present_image(id, PresentedImage{pixels, width, height, pitch}, dirty, fill);
}

void SdlDesktop::present_image(backend::SurfaceId id, const PresentedImage& image,
                               const backend::Rect& dirty, std::optional<uint32_t> fill)
{
    NativeSurface* surface = find(id);
    if (surface == nullptr || image.pixels == nullptr || image.width <= 0 || image.height <= 0 ||
        image.pitch < image.width) {
        return;
    }
    m_unflushed = true;
    Targets targets = targets_of(id, *surface);
    fill_outside_targets(*surface, targets);
    for (const auto& [target, where] : targets) {
        m_presenter.present(target, where, image, dirty, fill);
    }
    forget_targets(id, *surface, targets.size());
    surface->targets = targets.size();
    if (m_lock.locks(id)) {
        keeper_handoff::tell_window_up();
    }
    if (!surface->presented) {
        surface->presented = true;
        m_lock.presented(id);
    }
}

// A surface of the screen: its whole window, the surface stretched over it. A full-screen one:
// in the overlay window (the whole X screen) a part for each monitor, with the screen where it
// stands there; beside it, its window on the primary monitor and the lock's window on each of
// the others. Monitors=black leaves the others to the black the lock fills them with.
SdlDesktop::Targets SdlDesktop::targets_of(backend::SurfaceId id,
                                           const NativeSurface& surface) const
{
    Targets targets;
    backend::Rect window = window_place(surface);
    Target whole{surface.window, {0, 0, 0, 0}, {0, 0, window.width, window.height}};
    SDL_GetWindowSize(surface.window, &whole.area.width, &whole.area.height);
    if (!surface.request.full_screen) {
        targets.push_back({id, whole});
        return targets;
    }
    const backend::Rect& screen = surface.request.rect;
    const bool others = m_other_monitors == backend::OtherMonitors::SameScreen;
    if (!surface.in_overlay) {
        whole.shown = inside(m_geometry.scale.to_display(screen), window);
        targets.push_back({id, whole});
        const auto& coverings = m_lock.monitor_windows();
        for (size_t i = 0; others && i < coverings.size(); ++i) {
            const backend::Rect& monitor = coverings[i].monitor;
            ScreenScale scale = scale_on_other_monitor(monitor, m_geometry.screen);
            targets.push_back({target_id(id, i + 1),
                               {coverings[i].window,
                                {0, 0, monitor.width, monitor.height},
                                inside(scale.to_display(screen), monitor)}});
        }
        return targets;
    }
    const auto& monitors = m_geometry.monitors.monitors();
    for (size_t i = 0; i < monitors.size() && (i == 0 || others); ++i) {
        targets.push_back({target_id(id, i),
                           {surface.window, inside(monitors[i].place, window),
                            inside(monitors[i].scale.to_display(screen), window)}});
    }
    return targets;
}

void SdlDesktop::fill_outside_targets(NativeSurface& surface, const Targets& targets)
{
    if (!surface.outside_due) {
        return;
    }
    surface.outside_due = false;
    std::vector<backend::Rect> shown;
    backend::Rect window{0, 0, 0, 0};
    SDL_GetWindowSize(surface.window, &window.width, &window.height);
    for (const auto& [id, target] : targets) {
        if (target.window == surface.window) {
            shown.push_back(target.area);
        }
    }
    for (const backend::Rect& part : outside_monitors(window, shown)) {
        Presenter::fill_window_part(surface.window, part, 0x000000);
    }
}

void SdlDesktop::forget_targets(backend::SurfaceId id, NativeSurface& surface, size_t first)
{
    for (size_t i = first; i < surface.targets; ++i) {
        m_presenter.forget(target_id(id, i));
    }
    surface.targets = std::min(surface.targets, first);
}

void SdlDesktop::make_targets_stale(backend::SurfaceId id, NativeSurface& surface)
{
    for (size_t i = 0; i < surface.targets; ++i) {
        m_presenter.make_stale(target_id(id, i));
    }
    surface.outside_due = true;
}

void SdlDesktop::set_cursor_pos(int x, int y)
{
    m_unflushed = true;
    int display_x = 0;
    int display_y = 0;
    m_geometry.scale.pixel_to_display(x, y, display_x, display_y);
    SDL_WarpMouseGlobal(display_x, display_y);
}

void SdlDesktop::set_cursor(const backend::CursorImage* cursor)
{
    m_unflushed = true;
    m_cursor.set(cursor, m_geometry.scale);
}

bool SdlDesktop::set_desktop_wallpaper(const std::string& image)
{
    return desktop::set_desktop_background(image) != desktop::Outcome::Failed;
}

std::vector<SDL_Window*> SdlDesktop::surface_windows() const
{
    std::vector<SDL_Window*> windows;
    for (const auto& [id, surface] : m_surfaces) {
        windows.push_back(surface.window);
    }
    return windows;
}

std::vector<backend::Rect> SdlDesktop::other_monitors() const
{
    std::vector<backend::Rect> others;
    const auto& monitors = m_geometry.monitors.monitors();
    for (size_t i = 1; i < monitors.size(); ++i) {
        others.push_back(monitors[i].place);
    }
    return others;
}

// The platform's screen keeps its size: on the primary monitor (which may be another one now)
// it stands scaled between black bars, as on every other monitor.
void SdlDesktop::follow_screen()
{
    m_unflushed = true;
    m_geometry = DesktopGeometry(m_monitors.screen(), m_monitors.list(), m_geometry.screen);
    m_cursor.forget_image();
    // Each window's framebuffer no longer holds its image where it now stands: the platform
    // presents the whole of it again.
    for (auto& [id, surface] : m_surfaces) {
        place_window(surface);
        make_targets_stale(id, surface);
        backend::Event expose;
        expose.type = backend::EventType::Expose;
        expose.surface = id;
        m_pending.push_back(expose);
    }
    m_lock.screen_followed();
}

backend::SurfaceId SdlDesktop::surface_of_window(Uint32 window_id) const
{
    for (const auto& [id, surface] : m_surfaces) {
        if (SDL_GetWindowID(surface.window) == window_id) {
            return id;
        }
    }
    // The monitor windows stand in for the full-screen surface they belong to.
    return m_lock.covers_monitor(window_id) ? m_lock.locking_surface() : backend::NO_SURFACE;
}

std::optional<backend::Rect> SdlDesktop::placed_window(backend::SurfaceId id,
                                                       SDL_Window* window) const
{
    const NativeSurface* surface = find(id);
    if (surface == nullptr || surface->window != window) {
        return std::nullopt;
    }
    return window_place(*surface);
}

bool SdlDesktop::shown_on_every_monitor(backend::SurfaceId id) const
{
    const NativeSurface* surface = find(id);
    return surface != nullptr && surface->request.full_screen;
}

}  // namespace sdl_backend
