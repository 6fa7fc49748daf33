// The backend that tests run on: surfaces kept in memory with the last image presented to them,
// a virtual clock that moves only when the platform waits, and input from a script of events at
// virtual times. When the script is used up and a wait would last for ever, or the clock passes
// its limit, it reports Terminate, so that a run always ends. The login password is checked for
// real, through PAM, as on a desktop; tests run it under pam_wrapper.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/backend.h"

namespace login {
class LoginCheck;
}

namespace headless {

// One surface as the backend holds it: where it stands and the last image presented.
struct SurfaceState {
    backend::SurfaceId id = backend::NO_SURFACE;
    backend::SurfaceSpec request;
    bool visible = false;
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0x00RRGGBB, width * height; black until presented
    uint64_t presents = 0;         // how many times it was presented
    backend::Rect last_part;       // what the last present copied
    // The colour the last present filled its part with, when it was one colour.
    std::optional<uint32_t> last_fill;
};

// The cursor image the platform last set, copied.
struct ShownCursor {
    int width = 0;
    int height = 0;
    int hot_x = 0;
    int hot_y = 0;
    std::vector<uint32_t> pixels;  // 0xAARRGGBB, width * height
};

// A step of the input script: at virtual time at_ms, deliver an event or run an action.
struct ScriptStep {
    uint64_t at_ms = 0;
    backend::Event event;
    // When set, run instead of delivering event (a screenshot, for example).
    std::function<void()> action;
    // A button event that happens where the pointer is when it is delivered.
    bool at_cursor = false;
};

class HeadlessBackend : public backend::Backend {
public:
    // The display size: $VORNELIX_HEADLESS_SIZE ("WxH"), else 1024 x 768.
    static backend::Size size_from_environment();

    HeadlessBackend();
    // A display of that size and dots per inch (a test of the platform at 192 dpi).
    explicit HeadlessBackend(backend::Size display, int dpi = 96);
    ~HeadlessBackend() override;
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    backend::Size display_size() const override;
    int display_dpi() const override { return m_dpi; }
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
    // A memory screen always holds the input; the request is only recorded.
    void set_input_must_be_held(bool must) override { m_input_must_be_held = must; }
    // A memory screen is one monitor: the choice is only recorded.
    void set_other_monitors(backend::OtherMonitors shown) override { m_other_monitors = shown; }
    // There is no desktop: the request is recorded and answered as set_desktop_wallpaper_fails
    // says.
    bool set_desktop_wallpaper(const std::string& image) override;
    // The check runs on its thread as it would on a desktop, but its verdict comes in virtual
    // time: login_check_time() after the begin, once every step due until then has run. When
    // the verdict is due and PAM is not done yet, the wait waits for PAM.
    bool begin_login_check(std::string_view typed) override;

    // Set-up by the test.
    // The virtual time past which every wait reports Terminate; 0: no limit.
    void set_time_limit(uint64_t ms) { m_time_limit = ms; }
    // Whether the desktop's tool fails from now on, as a tool that ends with an error would.
    void set_desktop_wallpaper_fails(bool fails) { m_desktop_wallpaper_fails = fails; }
    // How long a login check takes in virtual time; 0 (the default): its verdict comes before
    // any step of a later time.
    void set_login_check_time(uint64_t ms) { m_login_check_time = ms; }

    // The script. Steps run in time order, steps of the same time in the order added; a step
    // whose time has passed runs at the next wait. Input events get their surface when they are
    // delivered: pointer events the surface under the pointer, keys the focused one.
    void add_step(ScriptStep step);
    void add_event(uint64_t at_ms, const backend::Event& event);
    // Moves the clock forward without an event, as a test's manual clock.
    void advance(uint64_t ms) { m_now += ms; }

    // Inspection.
    std::vector<backend::SurfaceId> surfaces() const;  // bottom to top
    const SurfaceState* surface(backend::SurfaceId id) const;
    // The topmost visible surface at a screen point, NO_SURFACE when none.
    backend::SurfaceId surface_at(int x, int y) const;
    backend::Size screen_size() const { return m_screen; }
    // The whole screen as shown: the visible surfaces composed bottom to top on black.
    std::vector<uint32_t> screen_pixels() const;
    bool save_screen_png(const std::string& path) const;
    int cursor_x() const { return m_cursor_x; }
    int cursor_y() const { return m_cursor_y; }
    bool cursor_visible() const { return m_cursor_visible; }
    const ShownCursor& shown_cursor() const { return m_shown_cursor; }
    bool terminated() const { return m_terminated; }
    bool input_must_be_held() const { return m_input_must_be_held; }
    backend::OtherMonitors other_monitors() const { return m_other_monitors; }
    // The waits that could sleep (every timeout but 0), and the timeout of the last one: what
    // the platform asked to sleep for.
    uint64_t sleeping_waits() const { return m_sleeping_waits; }
    int last_sleep_ms() const { return m_last_sleep_ms; }
    // Every image the desktop was asked to show, in order, the failed requests included.
    const std::vector<std::string>& desktop_wallpapers() const { return m_desktop_wallpapers; }
    uint64_t login_check_time() const { return m_login_check_time; }
    // Whether a login check was begun whose verdict has not been delivered.
    bool login_check_pending() const { return m_login_due.has_value(); }

private:
    // Copies the part that changed, or fills it with the one colour it holds.
    void show(backend::SurfaceId surface, const uint32_t* pixels, int width, int height, int pitch,
              const backend::Rect& dirty, std::optional<uint32_t> fill);
    void deliver(ScriptStep& step, backend::Event& event);
    backend::Event terminate_event();
    // The verdict of the check begun, waiting for PAM to finish when it has not.
    backend::Event login_verdict_event();

    backend::Size m_display;
    int m_dpi;
    backend::Size m_screen;
    uint64_t m_now = 0;
    uint64_t m_time_limit = 3600 * 1000;
    std::deque<ScriptStep> m_script;
    std::map<backend::SurfaceId, SurfaceState> m_surfaces;
    std::vector<backend::SurfaceId> m_order;  // bottom to top
    backend::SurfaceId m_next_id = 1;
    backend::SurfaceId m_focused = backend::NO_SURFACE;
    int m_cursor_x = 0;
    int m_cursor_y = 0;
    bool m_cursor_visible = true;
    ShownCursor m_shown_cursor;
    bool m_terminated = false;
    bool m_input_must_be_held = false;
    backend::OtherMonitors m_other_monitors = backend::OtherMonitors::SameScreen;
    uint64_t m_sleeping_waits = 0;
    int m_last_sleep_ms = 0;
    std::vector<std::string> m_desktop_wallpapers;
    bool m_desktop_wallpaper_fails = false;
    std::unique_ptr<login::LoginCheck> m_login;
    uint64_t m_login_check_time = 0;
    // When the verdict of the check begun is due, in virtual time.
    std::optional<uint64_t> m_login_due;
};

}  // namespace headless
