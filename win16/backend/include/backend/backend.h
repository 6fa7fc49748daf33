// What the platform needs from the outside world: the display, native surfaces that show parts
// of the screen, keyboard and mouse input, the clock, the desktop's wallpaper, and the check of
// the login password. The SDL backend
// serves a real desktop; the headless backend serves tests with memory surfaces, scripted input and
// virtual time. Coordinates are the platform's screen coordinates; a backend that shows the screen
// scaled converts to and from the display itself.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace backend {

using SurfaceId = uint32_t;
constexpr SurfaceId NO_SURFACE = 0;

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct Size {
    int width = 0;
    int height = 0;
};

struct SurfaceSpec {
    Rect rect;                     // where the surface stands on the screen
    SurfaceId owner = NO_SURFACE;  // kept above its owner
    bool topmost = false;
    bool full_screen = false;  // covers the screen: shown full screen, input grabbed
    std::string title;         // for the desktop's task list
};

enum class EventType {
    KeyDown,
    KeyUp,
    MouseMove,
    ButtonDown,
    ButtonUp,
    FocusGained,   // a surface received the desktop's focus
    FocusLost,     // a surface lost the desktop's focus to another program
    Expose,        // a surface's pixels must be presented again
    Terminate,     // the process is asked to end (a signal, or the end of a test script)
    LoginChecked,  // the login check that begin_login_check began has its verdict
};

// What the system said of a typed login password.
enum class LoginVerdict : uint8_t {
    Accepted,        // the password is right and the account may log in now
    Refused,         // the password is wrong
    AccountRefused,  // the password was taken, but the account may not log in now
    Unavailable,     // the check could not run
};

enum Modifier : uint8_t {
    MOD_SHIFT = 1,
    MOD_CONTROL = 2,
    MOD_ALT = 4,
};

enum class MouseButton : uint8_t { Left, Right, Middle };

struct Event {
    EventType type = EventType::Expose;
    SurfaceId surface = NO_SURFACE;
    uint8_t virtual_key = 0;  // Windows 3.1 virtual-key code
    uint8_t character = 0;    // the Windows-1252 character the key types, 0 for none
    uint8_t modifiers = 0;    // Modifier bits held during the event
    bool repeat = false;      // a key held down
    MouseButton button = MouseButton::Left;
    int x = 0;  // pointer position in screen coordinates
    int y = 0;
    // LoginChecked: the verdict, and why in a sentence or two of Windows-1252 for the user.
    LoginVerdict login_verdict = LoginVerdict::Unavailable;
    std::string login_reason;
};

// A cursor image: 32-bit 0xAARRGGBB pixels, alpha 0 transparent.
struct CursorImage {
    int width = 0;
    int height = 0;
    int hot_x = 0;
    int hot_y = 0;
    const uint32_t* pixels = nullptr;
};

// What the monitors beside the primary one show while a shown full-screen surface covers them:
// the same screen, fitted to each, or black.
enum class OtherMonitors : uint8_t { SameScreen, Black };

constexpr int INPUT_HOLD_LIMIT_MS = 2000;
constexpr int EXIT_INPUT_NOT_HELD = 3;
// A backend of a real display ends the process at once, saying so on standard error, when
// another program unmaps or destroys the window of a shown full-screen surface, which then no
// longer covers the screen, and when its connection to the display is lost (the server ended,
// or closed the connection at another program's request).
constexpr int EXIT_WINDOW_TAKEN = 4;
constexpr int EXIT_DISPLAY_LOST = 5;

class Backend {
public:
    virtual ~Backend() = default;

    // The size of the display in pixels, before any emulated screen size is applied.
    virtual Size display_size() const = 0;
    // The platform's screen size, which may be smaller than the display (an emulated driver);
    // surfaces and input use it from then on.
    virtual void set_screen_size(Size screen) = 0;
    // The display's dots per inch as its desktop tells them, unrounded; 96 when it tells
    // nothing. The platform draws its fonts, metrics and art at that size.
    virtual int display_dpi() const { return 96; }

    // Milliseconds since the backend started; never goes backwards.
    virtual uint64_t now_ms() = 0;

    virtual SurfaceId create_surface(const SurfaceSpec& request) = 0;
    virtual void move_surface(SurfaceId surface, const Rect& rect) = 0;
    virtual void show_surface(SurfaceId surface, bool visible) = 0;
    virtual void raise_surface(SurfaceId surface) = 0;
    virtual void destroy_surface(SurfaceId surface) = 0;
    // Shows the surface's image (width x height pixels, 0x00RRGGBB, pitch in pixels); dirty is
    // the part that changed since the last call, and only it need be copied. The pixels are the
    // platform's, valid during the call only: a backend that loses what it showed asks for the
    // whole image again with an Expose event.
    virtual void present(SurfaceId surface, const uint32_t* pixels, int width, int height,
                         int pitch, const Rect& dirty) = 0;
    // The same when every pixel of dirty is the one colour fill (0x00RRGGBB), as after a window
    // was cleared: a backend may fill that part rather than copy it.
    virtual void present_filled(SurfaceId surface, const uint32_t* pixels, int width, int height,
                                int pitch, const Rect& dirty, uint32_t fill)
    {
        (void)fill;
        present(surface, pixels, width, height, pitch, dirty);
    }

    // Waits up to timeout_ms (-1: without limit) for the next event; false when none came.
    // The headless backend moves its virtual clock instead of sleeping.
    virtual bool wait_event(Event& event, int timeout_ms) = 0;

    virtual void set_cursor_pos(int x, int y) = 0;
    // Null hides the cursor.
    virtual void set_cursor(const CursorImage* cursor) = 0;

    // Whether a shown full-screen surface may stand only while it holds keyboard and pointer.
    // When it must and another program keeps them from it for INPUT_HOLD_LIMIT_MS, the backend
    // says so on standard error and ends the process with EXIT_INPUT_NOT_HELD, so that a screen
    // never looks locked while the keys go elsewhere. Otherwise it keeps trying to take them.
    virtual void set_input_must_be_held(bool must) = 0;
    // What a full-screen surface shows on the monitors beside the primary one, set before any
    // surface is made; a backend of one monitor has nothing to do.
    virtual void set_other_monitors(OtherMonitors shown) { (void)shown; }

    // Makes the image (an absolute file-system path of a bitmap file) the desktop's background,
    // centred, through the desktop's own tool. False only when that tool failed: a desktop
    // without a known tool keeps its background, and that is no failure.
    virtual bool set_desktop_wallpaper(const std::string& image) = 0;

    // Begins checking typed (Windows-1252, as the user typed it) as the login password of the
    // user running the process, away from the caller's thread, since a refusal can take
    // seconds; a LoginChecked event brings the verdict. The text is not kept: the caller may
    // wipe its copy at once. False, and nothing begun, while a check runs or where the backend
    // cannot check at all, which is what a backend without a check answers.
    virtual bool begin_login_check(std::string_view typed)
    {
        (void)typed;
        return false;
    }
};

}  // namespace backend
