// The SDL backend's start and end, its surfaces as native windows and the cursor.
#include "sdl_desktop.h"

#include <keeper_handoff/keeper_handoff.h>
#include <sdl_backend/sdl_backend.h>

#include <algorithm>

#include "input/windows_1252.h"
#include "video_start.h"
#include "x11/cover.h"
#include "x11/window.h"

namespace sdl_backend {
namespace {

backend::Rect bounds_of_display(int index)
{
    SDL_Rect bounds{0, 0, 0, 0};
    SDL_GetDisplayBounds(index, &bounds);
    return {bounds.x, bounds.y, bounds.w, bounds.h};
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
    : m_x_screen(bounds_of_display(0)),
      m_display(bounds_of_display(0)),
      m_screen{m_display.width, m_display.height},
      m_scale(m_display, m_screen)
{
    SDL_EventState(SDL_TEXTINPUT, SDL_ENABLE);
    // The X events that tell a locked screen of the stacking and of the screen's size.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    SDL_StartTextInput();
}

SdlDesktop::~SdlDesktop()
{
    uncover_other_monitors();
    for (auto& [id, surface] : m_surfaces) {
        m_presenter.forget(id);
        SDL_DestroyWindow(surface.window);
    }
    if (m_cursor != nullptr) {
        SDL_FreeCursor(m_cursor);
    }
    stop_video();
}

backend::Size SdlDesktop::display_size() const
{
    return {m_display.width, m_display.height};
}

void SdlDesktop::set_screen_size(backend::Size screen)
{
    m_screen = screen;
    m_scale = ScreenScale(m_display, screen);
    m_cursor_image.clear();
    for (auto& [id, surface] : m_surfaces) {
        place_window(surface);
    }
}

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

backend::SurfaceId SdlDesktop::surface_of_window(Uint32 window_id) const
{
    for (const auto& [id, surface] : m_surfaces) {
        if (SDL_GetWindowID(surface.window) == window_id) {
            return id;
        }
    }
    // The black monitors stand in for the full-screen surface they belong to.
    for (SDL_Window* monitor : m_black_monitors) {
        if (SDL_GetWindowID(monitor) == window_id) {
            for (const auto& [id, surface] : m_surfaces) {
                if (is_locking(surface)) {
                    return id;
                }
            }
        }
    }
    return backend::NO_SURFACE;
}

// Where the native window stands on the desktop: a full-screen surface takes the whole X
// screen from the overlay window, or else the whole first monitor; the others their scaled
// screen rectangle.
backend::Rect SdlDesktop::window_place(const NativeSurface& surface) const
{
    if (surface.request.full_screen) {
        return surface.in_overlay ? m_x_screen : m_display;
    }
    backend::Rect place = m_scale.to_display(surface.request.rect);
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
    // In the overlay window no window manager sees it: it is sized to the whole X screen here.
    // Beside it, for a window manager: no panel or dock stays above the window. Without one the
    // window already covers the monitor, and SDL would wait in vain for one to confirm it.
    if (request.full_screen && x11::has_overlay(surface.window)) {
        surface.in_overlay = true;
        backend::Rect screen = x11::whole_screen(surface.window);
        if (screen.width > 0 && screen.height > 0) {
            m_x_screen = screen;
        }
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
    if (NativeSurface* surface = find(id)) {
        surface->request.rect = rect;
        place_window(*surface);
    }
}

void SdlDesktop::show_surface(backend::SurfaceId id, bool visible)
{
    NativeSurface* surface = find(id);
    if (surface == nullptr || surface->visible == visible) {
        return;
    }
    surface->visible = visible;
    if (visible) {
        if (surface->request.full_screen) {
            enter_cover(*surface);
        }
        surface->mapped_at = x11::next_request(surface->window);
        SDL_ShowWindow(surface->window);
        raise_with_owned(id);
        focus_when_mapped(id);
    } else {
        if (surface->request.full_screen) {
            x11::release_input(surface->window);
            leave_cover(*surface);
        }
        SDL_HideWindow(surface->window);
    }
    update_lock();
}

void SdlDesktop::raise_surface(backend::SurfaceId id)
{
    if (find(id) != nullptr) {
        raise_with_owned(id);
        focus_when_mapped(id);
    }
}

// Raises a surface and then, above it, every surface it owns, so that owned ones stay on top.
void SdlDesktop::raise_with_owned(backend::SurfaceId id)
{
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
    NativeSurface* surface = find(id);
    if (surface == nullptr) {
        return;
    }
    if (surface->request.full_screen) {
        x11::release_input(surface->window);
        leave_cover(*surface);
    }
    m_presenter.forget(id);
    SDL_DestroyWindow(surface->window);
    m_surfaces.erase(id);
    update_lock();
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
    m_presenter.present(id, target_of(*surface), image, dirty, fill);
    if (is_locking(*surface)) {
        keeper_handoff::tell_window_up();
    }
    if (!surface->presented) {
        surface->presented = true;
        update_lock();
    }
}

// The whole window, with the image where the surface stands on the desktop: a full-screen
// window (the whole first monitor, or the whole X screen) shows the screen scaled onto the
// first monitor, any other the surface stretched over the whole window.
Target SdlDesktop::target_of(const NativeSurface& surface) const
{
    backend::Rect window = window_place(surface);
    backend::Rect shown =
        surface.request.full_screen ? m_scale.to_display(surface.request.rect) : window;
    Target target{surface.window, {}, {}};
    SDL_GetWindowSize(surface.window, &target.area.width, &target.area.height);
    target.shown = {shown.x - window.x, shown.y - window.y, shown.width, shown.height};
    return target;
}

void SdlDesktop::set_cursor_pos(int x, int y)
{
    int display_x = 0;
    int display_y = 0;
    m_scale.pixel_to_display(x, y, display_x, display_y);
    SDL_WarpMouseGlobal(display_x, display_y);
}

// The cursor as large as the screen's pixels are on the desktop.
SDL_Cursor* SdlDesktop::make_cursor(const backend::CursorImage& cursor) const
{
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(cursor.pixels), cursor.width, cursor.height, 32, cursor.width * 4,
        SDL_PIXELFORMAT_ARGB8888);
    if (pixels == nullptr) {
        return nullptr;
    }
    SDL_Rect size{0, 0, std::max(m_scale.to_display_length(cursor.width), 1),
                  std::max(m_scale.to_display_length(cursor.height), 1)};
    SDL_Surface* shown =
        SDL_CreateRGBSurfaceWithFormat(0, size.w, size.h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Cursor* made = nullptr;
    if (shown != nullptr) {
        SDL_SetSurfaceBlendMode(pixels, SDL_BLENDMODE_NONE);
        SDL_BlitScaled(pixels, nullptr, shown, &size);
        made = SDL_CreateColorCursor(shown, m_scale.to_display_length(cursor.hot_x),
                                     m_scale.to_display_length(cursor.hot_y));
        SDL_FreeSurface(shown);
    }
    SDL_FreeSurface(pixels);
    return made;
}

void SdlDesktop::set_cursor(const backend::CursorImage* cursor)
{
    if (cursor == nullptr || cursor->pixels == nullptr || cursor->width <= 0 ||
        cursor->height <= 0) {
        SDL_ShowCursor(SDL_DISABLE);
        return;
    }
    std::vector<uint32_t> image{
        static_cast<uint32_t>(cursor->width), static_cast<uint32_t>(cursor->height),
        static_cast<uint32_t>(cursor->hot_x), static_cast<uint32_t>(cursor->hot_y)};
    image.insert(image.end(), cursor->pixels, cursor->pixels + cursor->width * cursor->height);
    if (image != m_cursor_image) {
        SDL_Cursor* made = make_cursor(*cursor);
        if (made == nullptr) {
            return;
        }
        SDL_SetCursor(made);
        if (m_cursor != nullptr) {
            SDL_FreeCursor(m_cursor);
        }
        m_cursor = made;
        m_cursor_image = std::move(image);
    }
    SDL_ShowCursor(SDL_ENABLE);
}

}  // namespace sdl_backend
