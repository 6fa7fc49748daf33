// The desktop's wait and SDL's events: the window events of its surfaces answered here (focus,
// exposure, size), the stacking news handed to the lock, and keys, text and the pointer to
// input. SDL's own wait is not used: it sleeps on SDL's X connection alone, so it would hear
// neither the signals nor the lock's own connection.
#include <algorithm>

#include "sdl_desktop.h"
#include "wait/termination_signals.h"
#include "wait/wait.h"
#include "x11/window.h"

namespace sdl_backend {
namespace {

// The earlier of two timeouts, -1 standing for none.
int earlier(int a, int b)
{
    if (a < 0) {
        return b;
    }
    return b < 0 ? a : std::min(a, b);
}

bool is_pressed_button(const SDL_MouseButtonEvent& button)
{
    return button.state == SDL_PRESSED &&
           (button.button == SDL_BUTTON_LEFT || button.button == SDL_BUTTON_RIGHT ||
            button.button == SDL_BUTTON_MIDDLE);
}

}  // namespace

// One wait per wake-up: what the last poll() reported was read by its callbacks (SDL's
// connection pumped, the lock's read, the signals' pipe emptied), so the loop only takes what
// that brought and sleeps again; a zero-timeout wait right after a wake-up asks the kernel
// nothing.
bool SdlDesktop::wait_event(backend::Event& event, int timeout_ms)
{
    uint64_t deadline = now_ms() + static_cast<uint64_t>(std::max(timeout_ms, 0));
    bool slept = false;
    for (;;) {
        if (take_termination_request()) {
            event = {};
            event.type = backend::EventType::Terminate;
            return true;
        }
        m_lock.retry_when_due();
        m_focus.give_wanted();
        if (!m_pending.empty()) {
            event = m_pending.front();
            m_pending.pop_front();
            return true;
        }
        if (take_sdl_event()) {
            continue;
        }
        // What our own requests read from the connection meanwhile is pumped before sleeping.
        if (x11::events_queued(any_window())) {
            SDL_PumpEvents();
            continue;
        }
        if (m_unflushed) {
            x11::flush(any_window());
            m_unflushed = false;
            continue;
        }
        uint64_t now = now_ms();
        bool due = timeout_ms >= 0 && now >= deadline;
        if (due && (slept || m_wait.just_woke())) {
            return false;
        }
        int left = timeout_ms < 0 ? -1 : static_cast<int>(deadline - std::min(now, deadline));
        m_wait.sleep(earlier(left, m_lock.time_to_retry()));
        slept = true;
    }
}

bool SdlDesktop::take_sdl_event()
{
    SDL_Event sdl_event;
    if (SDL_PeepEvents(&sdl_event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) != 1) {
        return false;
    }
    take(sdl_event);
    m_unflushed = true;
    return true;
}

SDL_Window* SdlDesktop::any_window() const
{
    if (!m_surfaces.empty()) {
        return m_surfaces.begin()->second.window;
    }
    std::vector<SDL_Window*> own = m_lock.own_windows();
    return own.empty() ? nullptr : own.front();
}

void SdlDesktop::take(const SDL_Event& sdl_event)
{
    switch (sdl_event.type) {
        case SDL_WINDOWEVENT:
            take_window_event(sdl_event.window);
            return;
        case SDL_SYSWMEVENT:
            m_lock.hear_stacking(*sdl_event.syswm.msg);
            return;
        case SDL_MOUSEBUTTONDOWN:
            if (is_pressed_button(sdl_event.button)) {
                focus_clicked(sdl_event.button.windowID);
            }
            break;
        default:
            break;
    }
    m_input.translate(sdl_event, m_pending);
}

void SdlDesktop::focus_clicked(Uint32 window_id)
{
    const NativeSurface* surface = find(surface_of_window(window_id));
    if (surface != nullptr && surface->window == SDL_GetWindowFromID(window_id)) {
        m_focus.clicked(surface->window);
    }
}

void SdlDesktop::take_window_event(const SDL_WindowEvent& window_event)
{
    backend::SurfaceId id = surface_of_window(window_event.windowID);
    NativeSurface* surface = find(id);
    if (surface == nullptr) {
        return;
    }
    backend::Event event;
    event.surface = id;
    switch (window_event.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (m_lock.locks(id)) {
                m_lock.sdl_let_go();
            }
            event.type = backend::EventType::FocusGained;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // A locked screen keeps the keyboard through its grab; it takes the focus back.
            if (m_lock.locks(id)) {
                m_lock.sdl_let_go();
                return;
            }
            // Focus passing between our own windows is no loss to another program.
            if (x11::focus_is_on(m_lock.own_windows())) {
                return;
            }
            event.type = backend::EventType::FocusLost;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            // Shown again from the targets' framebuffers when they hold the image; else the
            // platform presents the whole image again.
            if (show_again(id, *surface)) {
                return;
            }
            event.type = backend::EventType::Expose;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            make_targets_stale(id, *surface);
            event.type = backend::EventType::Expose;
            break;
        default:
            return;
    }
    m_pending.push_back(event);
}

// The window exposed may be any of the surface's (one on each monitor beside the overlay window):
// what no monitor shows is filled black again at once, and every target sends its framebuffer
// again.
bool SdlDesktop::show_again(backend::SurfaceId id, NativeSurface& surface)
{
    Targets targets = targets_of(id, surface);
    surface.outside_due = true;
    fill_outside_targets(surface, targets);
    // A monitor window that shows no image (Monitors=black) is filled black again.
    for (const MonitorWindows::Covering& covering : m_lock.monitor_windows()) {
        auto shows = [&](const auto& target) { return target.second.window == covering.window; };
        if (std::none_of(targets.begin(), targets.end(), shows)) {
            Presenter::fill_window(covering.window,
                                   {covering.monitor.width, covering.monitor.height}, 0x000000);
        }
    }
    bool shown = true;
    for (const auto& [target, where] : targets) {
        shown = m_presenter.show_again(target, where) && shown;
    }
    return shown;
}

}  // namespace sdl_backend
