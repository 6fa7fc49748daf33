// The input focus on a desktop without a window manager: there nobody answers SDL's request to
// activate a window, so the keyboard would stay nowhere once one of our windows closes. The
// backend gives the focus itself to the surface the platform raises, and to a window clicked.
// With a window manager it owns the focus and none of this is done.
#include "sdl_desktop.h"
#include "x11/window.h"

namespace sdl_backend {

void SdlDesktop::focus_when_mapped(backend::SurfaceId id)
{
    NativeSurface* surface = find(id);
    if (surface == nullptr || !surface->visible || x11::has_window_manager(surface->window)) {
        return;
    }
    m_focus_wanted = id;
    give_wanted_focus();
}

// A window just shown is mapped a little later; until then the focus waits for it.
void SdlDesktop::give_wanted_focus()
{
    NativeSurface* surface = find(m_focus_wanted);
    if (surface == nullptr || !surface->visible) {
        m_focus_wanted = backend::NO_SURFACE;
        return;
    }
    if (x11::give_focus(surface->window)) {
        m_focus_wanted = backend::NO_SURFACE;
    }
}

void SdlDesktop::focus_clicked(Uint32 window_id)
{
    NativeSurface* surface = find(surface_of_window(window_id));
    if (surface == nullptr || surface->window != SDL_GetWindowFromID(window_id) ||
        x11::has_window_manager(surface->window) || x11::focus_is_on({surface->window})) {
        return;
    }
    x11::give_focus(surface->window);
}

}  // namespace sdl_backend
