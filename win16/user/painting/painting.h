// Update regions, WM_PAINT and WM_ERASEBKGND, device contexts of windows, and the saved
// pixels of CS_SAVEBITS windows. Not part of the API.
#pragma once

#include "painting/presentation.h"
#include "windows/window.h"

namespace user {

// Adds a part of the client area (client coordinates; null for all of it) to the window's
// update region; without WS_CLIPCHILDREN the children under it are invalidated too.
void invalidate_client(Window* window, const RECT* rect, bool erase);
// A part of a surface (screen coordinates) is uncovered: every window drawing there below
// the window `above` must paint it again, frame included. above 0: every window.
void expose_area(Surface* surface, const RECT& area, HWND above);
// The first window, parents before children, that has something to paint.
HWND window_needing_paint(HWND filter);

// CS_SAVEBITS: keep the pixels under a window that is being shown; give them back when it is
// hidden, unless something was drawn or invalidated beneath it meanwhile. False when they
// could not be given back, so that the caller exposes the area instead.
void save_bits_under(Window* window);
bool restore_bits_under(Window* window);
// A device context of the window opens and is released: drawing by the window does not count
// against the saved pixels of its own top-level window or of those below it, while drawing
// beneath saved pixels that happened before it still does.
void drawing_begins(Window* window);
void drawing_done(Window* window);
// A window below saved pixels is invalidated there: the pixels can no longer be given back.
void invalidated_beneath(Window* window, const RECT& screen_area);
// Drops the device contexts a destroyed window still holds.
void release_window_dcs(HWND window);

}  // namespace user
