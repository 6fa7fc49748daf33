// Desktop events as the platform's: keys as Windows 3.1 virtual keys with their Windows-1252
// characters, the pointer in screen coordinates, focus changes, and requests to end.
#include <algorithm>

#include "input/key_map.h"
#include "input/windows_1252.h"
#include "sdl_desktop.h"
#include "x11/window.h"

namespace sdl_backend {
namespace {

bool next_is_text(SDL_Event& text)
{
    return SDL_PeepEvents(&text, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
           text.type == SDL_TEXTINPUT &&
           SDL_PeepEvents(&text, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT) == 1;
}

}  // namespace

void SdlDesktop::translate(const SDL_Event& sdl_event)
{
    backend::Event event;
    switch (sdl_event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            translate_key(sdl_event.key);
            return;
        case SDL_TEXTINPUT:
            translate_text(sdl_event.text.text, modifiers_of(SDL_GetModState()));
            return;
        case SDL_MOUSEMOTION:
            event.type = backend::EventType::MouseMove;
            translate_pointer(event, sdl_event.motion.windowID, sdl_event.motion.x,
                              sdl_event.motion.y);
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const SDL_MouseButtonEvent& button = sdl_event.button;
            if (button.button == SDL_BUTTON_LEFT) {
                event.button = backend::MouseButton::Left;
            } else if (button.button == SDL_BUTTON_RIGHT) {
                event.button = backend::MouseButton::Right;
            } else if (button.button == SDL_BUTTON_MIDDLE) {
                event.button = backend::MouseButton::Middle;
            } else {
                return;
            }
            event.type = button.state == SDL_PRESSED ? backend::EventType::ButtonDown
                                                     : backend::EventType::ButtonUp;
            if (button.state == SDL_PRESSED) {
                focus_clicked(button.windowID);
            }
            translate_pointer(event, button.windowID, button.x, button.y);
            return;
        }
        case SDL_WINDOWEVENT:
            translate_window_event(sdl_event.window);
            return;
        case SDL_DISPLAYEVENT:
            follow_screen();
            return;
        case SDL_SYSWMEVENT:
            hear_stacking(*sdl_event.syswm.msg);
            return;
        default:
            return;
    }
}

void SdlDesktop::translate_key(const SDL_KeyboardEvent& key)
{
    backend::Event event;
    event.type = key.state == SDL_PRESSED ? backend::EventType::KeyDown : backend::EventType::KeyUp;
    event.surface = surface_of_window(key.windowID);
    event.virtual_key = virtual_key_of(key.keysym.sym);
    event.modifiers = modifiers_of(key.keysym.mod);
    event.repeat = key.repeat != 0;
    if (event.type == backend::EventType::KeyUp) {
        m_pending.push_back(event);
        return;
    }
    // The desktop sends the text a key types right after the key.
    SDL_Event text;
    std::vector<uint8_t> characters;
    if (next_is_text(text)) {
        characters = windows_1252_from_utf8(text.text.text);
    }
    if (characters.empty()) {
        event.character = control_character_of(event.virtual_key, event.modifiers);
        m_pending.push_back(event);
        return;
    }
    event.character = characters.front();
    // A character that the right Alt key changed was typed with AltGr, which Windows reports as
    // Ctrl+Alt; that keeps it typing text and not a menu command.
    bool right_alt = (key.keysym.mod & KMOD_RALT) != 0 && (key.keysym.mod & KMOD_LALT) == 0;
    if (right_alt && event.character != windows_1252_of(static_cast<char32_t>(key.keysym.sym))) {
        event.modifiers |= backend::MOD_CONTROL;
    }
    m_pending.push_back(event);
    // More than one character for one key (a composed sequence) follow as keys of their own.
    for (size_t i = 1; i < characters.size(); ++i) {
        backend::Event more = event;
        more.virtual_key = 0;
        more.repeat = false;
        more.character = characters[i];
        m_pending.push_back(more);
    }
}

// Text without a key of its own (an input method's) arrives as keys without a virtual key.
void SdlDesktop::translate_text(const char* text, uint8_t modifiers)
{
    SDL_Window* focus = SDL_GetKeyboardFocus();
    for (uint8_t character : windows_1252_from_utf8(text)) {
        backend::Event event;
        event.type = backend::EventType::KeyDown;
        event.surface =
            focus != nullptr ? surface_of_window(SDL_GetWindowID(focus)) : backend::NO_SURFACE;
        event.character = character;
        event.modifiers = modifiers;
        m_pending.push_back(event);
    }
}

// Positions inside a surface's window count from where we placed it, so that they match what
// the platform drew even when a window manager put the window elsewhere.
void SdlDesktop::translate_pointer(backend::Event& event, Uint32 window_id, int x, int y)
{
    SDL_Window* window = SDL_GetWindowFromID(window_id);
    if (window == nullptr) {
        return;
    }
    int window_x = 0;
    int window_y = 0;
    event.surface = surface_of_window(window_id);
    const NativeSurface* surface = find(event.surface);
    if (surface != nullptr && surface->window == window) {
        backend::Rect place = window_place(*surface);
        window_x = place.x;
        window_y = place.y;
    } else {
        SDL_GetWindowPosition(window, &window_x, &window_y);
    }
    event.modifiers = modifiers_of(SDL_GetModState());
    m_scale.to_screen(window_x + x, window_y + y, event.x, event.y);
    // As on Windows the pointer never leaves the screen: beside an emulated screen, or on
    // another monitor while the screen is locked, it stands at the nearest edge.
    event.x = std::clamp(event.x, 0, std::max(m_screen.width - 1, 0));
    event.y = std::clamp(event.y, 0, std::max(m_screen.height - 1, 0));
    m_pending.push_back(event);
}

void SdlDesktop::translate_window_event(const SDL_WindowEvent& window_event)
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
            // SDL has just let the grab go, as it does on every change of the focus.
            if (is_locking(*surface)) {
                keep_locked();
            }
            event.type = backend::EventType::FocusGained;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // A locked screen keeps the keyboard through its grab; it takes the focus back.
            if (is_locking(*surface)) {
                keep_locked();
                return;
            }
            // Focus passing between our own windows is no loss to another program.
            if (x11::focus_is_on(own_windows())) {
                return;
            }
            event.type = backend::EventType::FocusLost;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            // Shown again from the window's framebuffer when it holds the image; else the
            // platform presents the whole image again.
            if (m_presenter.show_again(id, target_of(*surface))) {
                return;
            }
            event.type = backend::EventType::Expose;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            m_presenter.make_stale(id);
            event.type = backend::EventType::Expose;
            break;
        default:
            return;
    }
    m_pending.push_back(event);
}

}  // namespace sdl_backend
