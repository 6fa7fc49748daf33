// Where windows' pixels live and how they reach the screen: an unowned top-level window has a
// surface of its own; an owned one is drawn into its root owner's surface when it lies inside
// it, else into a surface of its own kept above the owner; a topmost popup that covers the
// screen has a full-screen surface. Children draw into their top-level window's surface.
// Not part of the API.
#pragma once

#include <memory>
#include <vector>

#include "backend/backend.h"
#include "gdi/surface_dc.h"
#include "windows/window.h"

namespace user {

struct Surface {
    backend::SurfaceId id = backend::NO_SURFACE;
    std::unique_ptr<gdi::Framebuffer> pixels;
    HWND window = 0;  // the top-level window whose surface it is
    bool shown = false;
    ~Surface();
};

// The surface a window draws into, and the screen position of that surface's pixel (0, 0).
struct Target {
    Surface* surface = nullptr;
    int x = 0;
    int y = 0;
};
Target target_of(const Window* window);

// Gives a new or moved top-level window the surface its place calls for.
void place_surface(Window* window);
void show_window_surface(Window* window, bool visible);
void raise_window_surface(HWND window);
HWND window_of_surface(backend::SurfaceId surface);

// The parts of a window (its client area, or with whole_window its window rectangle) that
// can be drawn on: inside its ancestors and not under the windows above it that draw into the
// same surface. Screen coordinates.
std::vector<RECT> visible_rects(const Window* window, bool whole_window);
// Top-level windows that draw into the surface, the top of the z-order first.
std::vector<HWND> windows_in_surface(const Surface* surface);

// Presents what was drawn on the surface since it was last presented.
void present_surface(Surface* surface);
// Presents what was drawn on the surface the window draws into since it was last presented.
void present_changes(const Window* window);
// Presents the whole surface again, when the backend asks for it (an Expose).
void present_surface_id(backend::SurfaceId surface);
// Presents every surface with something new drawn.
void present_all();

// Rectangle arithmetic on lists of screen rectangles.
std::vector<RECT> subtract_rect(const std::vector<RECT>& from, const RECT& cut);
std::vector<RECT> intersect_rects(const std::vector<RECT>& from, const RECT& with);

}  // namespace user
