// Activation of top-level windows and the keyboard focus. Not part of the API.
#pragma once

#include "backend/backend.h"
#include "win16/user.h"

namespace user {

// Makes a top-level window the active one (WA_ACTIVE or WA_CLICKACTIVE). False when the window
// cannot be activated, or when the active window refused its deactivation by answering
// WM_NCACTIVATE(FALSE) with 0; with forced the refusal is not asked for (the active window is
// going away).
bool activate_window(HWND window, WPARAM state, bool forced = false);
// The desktop's focus left a surface for another program (NO_SURFACE: whichever has it). Only
// the loss of the active window's surface deactivates the task.
void deactivate_application(backend::SurfaceId surface);
// A surface got the desktop's focus: its window is activated; a disabled one (the owner of a
// modal dialog) brings its enabled owned window, or else the active one, back to the front.
void activate_surface_window(backend::SurfaceId surface);
void bring_modal_forward(HWND disabled);
// A window is hidden or destroyed: activation and focus leave it and what it contains.
void leave_window(HWND window);
void reset_activation();

}  // namespace user
