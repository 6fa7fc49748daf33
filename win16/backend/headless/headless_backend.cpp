// The headless backend: surfaces in memory, the virtual clock, the script of input and the
// login check's verdicts in virtual time.
#include "headless/headless_backend.h"

#include <poll.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "headless/png_file.h"
#include "login/login_check.h"

namespace headless {

using backend::Event;
using backend::EventType;
using backend::SurfaceId;

namespace {

constexpr std::array<std::pair<login::LoginVerdict, backend::LoginVerdict>, 4> VERDICTS = {{
    {login::LoginVerdict::Accepted, backend::LoginVerdict::Accepted},
    {login::LoginVerdict::Refused, backend::LoginVerdict::Refused},
    {login::LoginVerdict::AccountRefused, backend::LoginVerdict::AccountRefused},
    {login::LoginVerdict::Unavailable, backend::LoginVerdict::Unavailable},
}};

Event login_checked(login::LoginResult result)
{
    Event event;
    event.type = EventType::LoginChecked;
    for (const auto& [checked, told] : VERDICTS) {
        if (checked == result.verdict) event.login_verdict = told;
    }
    event.login_reason = std::move(result.reason);
    return event;
}

}  // namespace

// The environment value counts only when it is read whole and both sides are from 1 to 16384;
// otherwise the default size stands.
backend::Size HeadlessBackend::size_from_environment()
{
    backend::Size size{1024, 768};
    if (const char* text = std::getenv("VORNELIX_HEADLESS_SIZE")) {
        int width = 0;
        int height = 0;
        char tail = 0;
        // The %c catches anything left over after the height: "800x600" fills two fields and is
        // taken, while "800x600x" fills three and is refused.
        if (std::sscanf(text, "%dx%d%c", &width, &height, &tail) == 2 && width > 0 && height > 0 &&
            width <= 16384 && height <= 16384) {
            size = {width, height};
        }
    }
    return size;
}

HeadlessBackend::HeadlessBackend() : HeadlessBackend(size_from_environment()) {}

HeadlessBackend::HeadlessBackend(backend::Size display, int dpi)
    : m_display(display), m_dpi(dpi), m_screen(display)
{
}

HeadlessBackend::~HeadlessBackend() = default;

backend::Size HeadlessBackend::display_size() const
{
    return m_display;
}

// Changes only the area that screen_pixels composes. Surfaces keep their place and image, and
// surface_at does not clip to this size.
void HeadlessBackend::set_screen_size(backend::Size screen)
{
    m_screen = screen;
}

uint64_t HeadlessBackend::now_ms()
{
    return m_now;
}

// A new surface is hidden, black and last in m_order, so above even the topmost ones until a raise
// sorts it. m_order and m_surfaces must hold the same ids, because the loops over m_order look
// each one up with at(), which throws for an id that is not there.
SurfaceId HeadlessBackend::create_surface(const backend::SurfaceSpec& request)
{
    SurfaceState state;
    state.id = m_next_id++;
    state.request = request;
    state.width = std::max(request.rect.width, 0);
    state.height = std::max(request.rect.height, 0);
    state.pixels.assign(size_t(state.width) * state.height, 0);
    m_surfaces[state.id] = std::move(state);
    // The state has been moved into the map by now, so the id is taken back from the counter. Ids
    // are not reused after a surface is destroyed.
    m_order.push_back(m_next_id - 1);
    return m_next_id - 1;
}

void HeadlessBackend::move_surface(SurfaceId surface, const backend::Rect& rect)
{
    auto found = m_surfaces.find(surface);
    if (found == m_surfaces.end()) return;
    SurfaceState& state = found->second;
    state.request.rect = rect;
    // A move alone keeps the image; a new size drops it, and the surface is black until the next
    // present.
    if (rect.width != state.width || rect.height != state.height) {
        state.width = std::max(rect.width, 0);
        state.height = std::max(rect.height, 0);
        state.pixels.assign(size_t(state.width) * state.height, 0);
    }
}

// Showing also raises, even when the surface was visible already. The flag has to be set first,
// since raise_surface gives the focus only to a visible surface.
void HeadlessBackend::show_surface(SurfaceId surface, bool visible)
{
    auto found = m_surfaces.find(surface);
    if (found == m_surfaces.end()) return;
    found->second.visible = visible;
    if (visible) {
        raise_surface(surface);
    } else if (m_focused == surface) {
        // Hiding the focused surface leaves no focus at all, whereas destroy_surface passes it on
        // to another one.
        m_focused = backend::NO_SURFACE;
    }
}

void HeadlessBackend::raise_surface(SurfaceId surface)
{
    auto found = m_surfaces.find(surface);
    if (found == m_surfaces.end()) return;
    // The surface is taken out before its new place is looked up, because erasing from the vector
    // invalidates iterators into it.
    m_order.erase(std::remove(m_order.begin(), m_order.end(), surface), m_order.end());
    // Topmost surfaces stay above the others; a surface stays above its owner anyway.
    auto place = m_order.end();
    if (!found->second.request.topmost) {
        // An ordinary surface goes just below the first topmost one: with the order 1, 2, 3 where
        // 3 is topmost, raising 1 gives 2, 1, 3.
        place = std::find_if(m_order.begin(), m_order.end(),
                             [this](SurfaceId id) { return m_surfaces.at(id).request.topmost; });
    }
    m_order.insert(place, surface);
    // The focus follows the raise, even when a topmost surface still covers this one.
    if (found->second.visible) m_focused = surface;
}

void HeadlessBackend::destroy_surface(SurfaceId surface)
{
    // The id leaves both containers before the search for a new focus, which looks up every id it
    // meets. An unknown id changes nothing.
    m_surfaces.erase(surface);
    m_order.erase(std::remove(m_order.begin(), m_order.end(), surface), m_order.end());
    if (m_focused == surface) {
        m_focused = backend::NO_SURFACE;
        // The focus passes to the highest surface that is still visible, or to none.
        for (auto it = m_order.rbegin(); it != m_order.rend(); ++it) {
            if (m_surfaces.at(*it).visible) {
                m_focused = *it;
                break;
            }
        }
    }
}

void HeadlessBackend::present(SurfaceId surface, const uint32_t* pixels, int width, int height,
                              int pitch, const backend::Rect& dirty)
{
    show(surface, pixels, width, height, pitch, dirty, std::nullopt);
}

void HeadlessBackend::present_filled(SurfaceId surface, const uint32_t* pixels, int width,
                                     int height, int pitch, const backend::Rect& dirty,
                                     uint32_t fill)
{
    show(surface, pixels, width, height, pitch, dirty, fill);
}

// Both kinds of present end here. The dirty rectangle is clipped to the image, then that part is
// copied from pixels or filled with one colour. pitch counts pixels, not bytes, and visibility
// plays no role, so a hidden surface takes images too.
void HeadlessBackend::show(SurfaceId surface, const uint32_t* pixels, int width, int height,
                           int pitch, const backend::Rect& dirty, std::optional<uint32_t> fill)
{
    auto found = m_surfaces.find(surface);
    if (found == m_surfaces.end() || pixels == nullptr || width < 0 || height < 0 || pitch < width)
        return;
    SurfaceState& state = found->second;
    // The part that changed is copied; a new size takes the whole image.
    backend::Rect part{std::max(dirty.x, 0), std::max(dirty.y, 0), 0, 0};
    // The far edge is clipped before the start is subtracted: a dirty x of -5 with width 20 in an
    // image 100 wide gives x 0 and width 15.
    part.width = std::max(std::min(dirty.x + dirty.width, width) - part.x, 0);
    part.height = std::max(std::min(dirty.y + dirty.height, height) - part.y, 0);
    if (state.width != width || state.height != height) {
        state.width = width;
        state.height = height;
        state.pixels.assign(size_t(width) * height, 0);
        part = {0, 0, width, height};
        // The fill colour describes the dirty part only, so it cannot stand for the whole image
        // that is now taken from pixels.
        fill.reset();
    }
    // Rows as wide as the image that follow each other in memory are one block.
    bool one_block = part.x == 0 && part.width == width && pitch == width;
    // As one block, 10 full rows of 640 pixels become a single run of 6400 and rows is 1; an empty
    // part still gives rows 0.
    size_t run = size_t(part.width) * (one_block ? size_t(part.height) : 1);
    int rows = one_block ? std::min(part.height, 1) : part.height;
    for (int y = part.y; y < part.y + rows; ++y) {
        auto to = state.pixels.begin() + ptrdiff_t(size_t(y) * width + part.x);
        if (fill)
            std::fill_n(to, run, *fill);
        else
            std::copy_n(pixels + size_t(y) * pitch + part.x, run, to);
    }
    // These record the part after clipping, and the call is counted even when nothing was left to
    // copy.
    state.last_part = part;
    state.last_fill = fill;
    ++state.presents;
}

void HeadlessBackend::add_step(ScriptStep step)
{
    // upper_bound finds the first step that is strictly later, so a step goes behind those of the
    // same time. A click relies on this to keep its move, press and release in order.
    auto place =
        std::upper_bound(m_script.begin(), m_script.end(), step.at_ms,
                         [](uint64_t at, const ScriptStep& other) { return at < other.at_ms; });
    m_script.insert(place, std::move(step));
}

void HeadlessBackend::add_event(uint64_t at_ms, const Event& event)
{
    ScriptStep step;
    step.at_ms = at_ms;
    step.event = event;
    add_step(std::move(step));
}

Event HeadlessBackend::terminate_event()
{
    m_terminated = true;
    Event event;
    event.type = EventType::Terminate;
    return event;
}

// Completes a scripted event with what is known only at delivery: the pointer position, the
// surface hit and the focus. It also updates the pointer and focus that later steps will see.
void HeadlessBackend::deliver(ScriptStep& step, Event& event)
{
    event = step.event;
    switch (event.type) {
        case EventType::MouseMove:
        case EventType::ButtonDown:
        case EventType::ButtonUp:
            if (step.at_cursor) {
                event.x = m_cursor_x;
                event.y = m_cursor_y;
            }
            m_cursor_x = event.x;
            m_cursor_y = event.y;
            event.surface = surface_at(event.x, event.y);
            break;
        case EventType::KeyDown:
        case EventType::KeyUp:
            event.surface = m_focused;
            event.x = m_cursor_x;
            event.y = m_cursor_y;
            break;
        case EventType::FocusLost:
            // A script's loss of focus is the focused surface's, unless the step names one.
            if (event.surface == backend::NO_SURFACE) event.surface = m_focused;
            // Losing focus on a surface that does not have it leaves the focused one alone.
            if (event.surface == m_focused) m_focused = backend::NO_SURFACE;
            break;
        case EventType::FocusGained:
            m_focused = event.surface;
            break;
        default:
            break;
    }
}

bool HeadlessBackend::wait_event(Event& event, int timeout_ms)
{
    if (timeout_ms != 0) {
        ++m_sleeping_waits;
        m_last_sleep_ms = timeout_ms;
    }
    // The wait ends at a time fixed when it starts: steps that run silently (screenshots) move
    // the clock, but a step after the caller's deadline waits for the caller's next timer.
    const uint64_t deadline = m_now + uint64_t(std::max(timeout_ms, 0));
    for (;;) {
        if (m_time_limit != 0 && m_now >= m_time_limit) {
            event = terminate_event();
            return true;
        }
        // A verdict comes after the steps of its time, as if it were a step added last.
        const bool verdict_next =
            m_login_due && (m_script.empty() || m_script.front().at_ms > *m_login_due);
        if (!verdict_next && m_script.empty()) break;
        const uint64_t next = verdict_next ? *m_login_due : m_script.front().at_ms;
        if (timeout_ms >= 0 && next > deadline) break;
        if (m_time_limit != 0 && next > m_time_limit) {
            m_now = m_time_limit;
            continue;
        }
        if (verdict_next) {
            m_now = std::max(m_now, next);
            event = login_verdict_event();
            return true;
        }
        ScriptStep step = std::move(m_script.front());
        m_script.pop_front();
        m_now = std::max(m_now, step.at_ms);
        if (step.action) {
            step.action();
            continue;
        }
        deliver(step, event);
        if (event.type == EventType::Terminate) m_terminated = true;
        return true;
    }
    if (timeout_ms < 0) {
        event = terminate_event();
        return true;
    }
    m_now = std::max(m_now, deadline);
    if (m_time_limit != 0 && m_now >= m_time_limit) {
        m_now = m_time_limit;
        event = terminate_event();
        return true;
    }
    return false;
}

// Moves the pointer without an event; key events and at_cursor steps delivered later use this
// position.
void HeadlessBackend::set_cursor_pos(int x, int y)
{
    m_cursor_x = x;
    m_cursor_y = y;
}

void HeadlessBackend::set_cursor(const backend::CursorImage* cursor)
{
    m_cursor_visible = cursor != nullptr;
    if (!cursor || !cursor->pixels || cursor->width <= 0 || cursor->height <= 0) return;
    m_shown_cursor = {cursor->width, cursor->height, cursor->hot_x, cursor->hot_y,
                      std::vector<uint32_t>(
                          cursor->pixels, cursor->pixels + size_t(cursor->width) * cursor->height)};
}

bool HeadlessBackend::set_desktop_wallpaper(const std::string& image)
{
    m_desktop_wallpapers.push_back(image);
    return !m_desktop_wallpaper_fails;
}

bool HeadlessBackend::begin_login_check(std::string_view typed)
{
    if (m_login_due) return false;
    // Made at the first check: most runs never check, and need neither its descriptor nor PAM.
    if (!m_login) m_login = std::make_unique<login::LoginCheck>();
    if (!m_login->begin(typed)) return false;
    m_login_due = m_now + m_login_check_time;
    return true;
}

Event HeadlessBackend::login_verdict_event()
{
    m_login_due.reset();
    std::optional<login::LoginResult> result = m_login->take_result();
    while (!result) {
        pollfd ready{m_login->ready_fd(), POLLIN, 0};
        poll(&ready, 1, -1);
        result = m_login->take_result();
    }
    return login_checked(std::move(*result));
}

std::vector<SurfaceId> HeadlessBackend::surfaces() const
{
    return m_order;
}

// The pointer stays valid until that surface is destroyed, since adding or removing others does
// not move a map's entries.
const SurfaceState* HeadlessBackend::surface(SurfaceId id) const
{
    auto found = m_surfaces.find(id);
    return found == m_surfaces.end() ? nullptr : &found->second;
}

// Searches from the top down by the requested rectangle, not the size of the last image. The right
// and bottom edges are outside: x 10 with width 5 covers 10 to 14.
SurfaceId HeadlessBackend::surface_at(int x, int y) const
{
    for (auto it = m_order.rbegin(); it != m_order.rend(); ++it) {
        const SurfaceState& state = m_surfaces.at(*it);
        const backend::Rect& r = state.request.rect;
        if (state.visible && x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height) {
            return *it;
        }
    }
    return backend::NO_SURFACE;
}

// Each visible surface is drawn at its rectangle's corner but in the size of its image; pixels off
// the screen are skipped and later surfaces overwrite earlier ones.
std::vector<uint32_t> HeadlessBackend::screen_pixels() const
{
    std::vector<uint32_t> screen(size_t(std::max(m_screen.width, 0)) * std::max(m_screen.height, 0),
                                 0);
    for (SurfaceId id : m_order) {
        const SurfaceState& state = m_surfaces.at(id);
        if (!state.visible) continue;
        const backend::Rect& r = state.request.rect;
        for (int y = 0; y < state.height; ++y) {
            int sy = r.y + y;
            if (sy < 0 || sy >= m_screen.height) continue;
            for (int x = 0; x < state.width; ++x) {
                int sx = r.x + x;
                if (sx < 0 || sx >= m_screen.width) continue;
                screen[size_t(sy) * m_screen.width + sx] =
                    state.pixels[size_t(y) * state.width + x];
            }
        }
    }
    return screen;
}

bool HeadlessBackend::save_screen_png(const std::string& path) const
{
    std::vector<uint32_t> screen = screen_pixels();
    return write_png(path, screen.data(), m_screen.width, m_screen.height, m_screen.width);
}

}  // namespace headless
