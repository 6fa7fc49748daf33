// Keys, text and the pointer of SDL's events as the platform's events: keys as Windows 3.1
// virtual keys with their Windows-1252 characters, the pointer in screen coordinates.
#pragma once

#include <SDL.h>
#include <backend/backend.h>

#include <deque>
#include <optional>

#include "desktop_geometry.h"

namespace sdl_backend {

class Input {
public:
    // What input asks of the desktop about its windows.
    class Surfaces {
    public:
        // The surface a window of ours stands for, NO_SURFACE for none.
        virtual backend::SurfaceId surface_of_window(Uint32 window_id) const = 0;
        // Where the surface's window stands on the desktop as we placed it, when window is the
        // surface's own window.
        virtual std::optional<backend::Rect> placed_window(backend::SurfaceId surface,
                                                           SDL_Window* window) const = 0;
        // Whether the surface covers every monitor (a full-screen one).
        virtual bool shown_on_every_monitor(backend::SurfaceId surface) const = 0;

    protected:
        ~Surfaces() = default;
    };

    Input(const Surfaces& surfaces, const DesktopGeometry& geometry);

    // Adds the platform's events for one of SDL's key, text, motion or button events; false for
    // any other event.
    bool translate(const SDL_Event& sdl_event, std::deque<backend::Event>& events) const;

private:
    void translate_key(const SDL_KeyboardEvent& key, std::deque<backend::Event>& events) const;
    void translate_text(const char* text, uint8_t modifiers,
                        std::deque<backend::Event>& events) const;
    void translate_pointer(backend::Event event, Uint32 window_id, int x, int y,
                           std::deque<backend::Event>& events) const;

    void add_on_screen(backend::Event event, std::deque<backend::Event>& events) const;
    // Whether the window, standing at x, y, is as large as the whole X screen.
    bool covers_x_screen(SDL_Window* window, int x, int y) const;

    const Surfaces& m_surfaces;
    const DesktopGeometry& m_geometry;
};

}  // namespace sdl_backend
