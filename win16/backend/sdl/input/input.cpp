// The translation of SDL's input events: a key and the text it types become one key event,
// composed text keys of their own, a pointer position the screen pixel under it.
#include "input/input.h"

#include <algorithm>
#include <vector>

#include "input/key_map.h"
#include "input/windows_1252.h"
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

Input::Input(const Surfaces& surfaces, const DesktopGeometry& geometry)
    : m_surfaces(surfaces), m_geometry(geometry)
{
}

bool Input::translate(const SDL_Event& sdl_event, std::deque<backend::Event>& events) const
{
    backend::Event event;
    switch (sdl_event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            translate_key(sdl_event.key, events);
            return true;
        case SDL_TEXTINPUT:
            translate_text(sdl_event.text.text, modifiers_of(SDL_GetModState()), events);
            return true;
        case SDL_MOUSEMOTION:
            event.type = backend::EventType::MouseMove;
            translate_pointer(event, sdl_event.motion.windowID, sdl_event.motion.x,
                              sdl_event.motion.y, events);
            return true;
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
                return true;
            }
            event.type = button.state == SDL_PRESSED ? backend::EventType::ButtonDown
                                                     : backend::EventType::ButtonUp;
            translate_pointer(event, button.windowID, button.x, button.y, events);
            return true;
        }
        default:
            return false;
    }
}

void Input::translate_key(const SDL_KeyboardEvent& key, std::deque<backend::Event>& events) const
{
    backend::Event event;
    event.type = key.state == SDL_PRESSED ? backend::EventType::KeyDown : backend::EventType::KeyUp;
    event.surface = m_surfaces.surface_of_window(key.windowID);
    event.virtual_key = virtual_key_of(key.keysym.sym);
    event.modifiers = modifiers_of(key.keysym.mod);
    event.repeat = key.repeat != 0;
    if (event.type == backend::EventType::KeyUp) {
        events.push_back(event);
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
        events.push_back(event);
        return;
    }
    event.character = characters.front();
    // A character that the right Alt key changed was typed with AltGr, which Windows reports as
    // Ctrl+Alt; that keeps it typing text and not a menu command.
    bool right_alt = (key.keysym.mod & KMOD_RALT) != 0 && (key.keysym.mod & KMOD_LALT) == 0;
    if (right_alt && event.character != windows_1252_of(static_cast<char32_t>(key.keysym.sym))) {
        event.modifiers |= backend::MOD_CONTROL;
    }
    events.push_back(event);
    // More than one character for one key (a composed sequence) follow as keys of their own.
    for (size_t i = 1; i < characters.size(); ++i) {
        backend::Event more = event;
        more.virtual_key = 0;
        more.repeat = false;
        more.character = characters[i];
        events.push_back(more);
    }
}

// Text without a key of its own (an input method's) arrives as keys without a virtual key.
void Input::translate_text(const char* text, uint8_t modifiers,
                           std::deque<backend::Event>& events) const
{
    SDL_Window* focus = SDL_GetKeyboardFocus();
    for (uint8_t character : windows_1252_from_utf8(text)) {
        backend::Event event;
        event.type = backend::EventType::KeyDown;
        event.surface = focus != nullptr ? m_surfaces.surface_of_window(SDL_GetWindowID(focus))
                                         : backend::NO_SURFACE;
        event.character = character;
        event.modifiers = modifiers;
        events.push_back(event);
    }
}

bool Input::covers_x_screen(SDL_Window* window, int x, int y) const
{
    const backend::Rect& screen = m_geometry.x_screen;
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    return x == screen.x && y == screen.y && width == screen.width && height == screen.height;
}

// Positions inside a surface's window count from where we placed it, so that they match what
// the platform drew even when a window manager put the window elsewhere.
void Input::translate_pointer(backend::Event event, Uint32 window_id, int x, int y,
                              std::deque<backend::Event>& events) const
{
    SDL_Window* window = SDL_GetWindowFromID(window_id);
    if (window == nullptr) {
        return;
    }
    int window_x = 0;
    int window_y = 0;
    event.surface = m_surfaces.surface_of_window(window_id);
    const std::optional<backend::Rect> place = m_surfaces.placed_window(event.surface, window);
    const bool own_window = place.has_value();
    if (own_window) {
        window_x = place->x;
        window_y = place->y;
    } else {
        SDL_GetWindowPosition(window, &window_x, &window_y);
    }
    event.modifiers = modifiers_of(SDL_GetModState());
    // Over a full-screen surface the pointer on another monitor points where that monitor shows
    // the screen, so that a move there is a move on the screen. SDL holds a position it tells of
    // inside the window it tells it for: for the locking window beside the overlay window (on the
    // primary monitor alone, with the grab) the server says where the pointer is.
    int desktop_x = window_x + x;
    int desktop_y = window_y + y;
    if (!m_surfaces.shown_on_every_monitor(event.surface)) {
        m_geometry.scale.to_screen(desktop_x, desktop_y, event.x, event.y);
    } else {
        int asked_x = 0;
        int asked_y = 0;
        if (own_window && !covers_x_screen(window, window_x, window_y) &&
            x11::pointer_on_desktop(window, asked_x, asked_y)) {
            desktop_x = asked_x;
            desktop_y = asked_y;
        }
        m_geometry.monitors.to_screen(desktop_x, desktop_y, event.x, event.y);
    }
    add_on_screen(event, events);
}

// As on Windows the pointer never leaves the screen: beside an emulated screen, or beside the
// monitors, it stands at the nearest edge.
void Input::add_on_screen(backend::Event event, std::deque<backend::Event>& events) const
{
    event.x = std::clamp(event.x, 0, std::max(m_geometry.screen.width - 1, 0));
    event.y = std::clamp(event.y, 0, std::max(m_geometry.screen.height - 1, 0));
    events.push_back(event);
}

}  // namespace sdl_backend
