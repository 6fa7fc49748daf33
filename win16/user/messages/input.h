// Keyboard and mouse input from the backend, turned into the messages of Windows 3.1, and the
// state of keys and of the cursor. Not part of the API.
#pragma once

#include "backend/backend.h"
#include "win16/user.h"

namespace user {

// Turns one event of the backend into what it means: a message for the input queue, a change of
// activation, a presentation, a login check's verdict. Called when the queue reaches the event, so
// that what it does happens in order with the messages before it.
void convert_backend_event(const backend::Event& event);
// The window under a screen point that takes the mouse, and the hit-test code it answered.
HWND mouse_target(POINT screen, int16_t& hit);
void forget_input_window(HWND window);
void reset_input();
// Where the platform's cursor stands, in screen coordinates.
POINT cursor_position();
void set_cursor_position(POINT point);

}  // namespace user
