// SDL's keys as the Windows 3.1 virtual-key codes and the characters a key types by itself.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace sdl_backend {

// The Windows 3.1 virtual-key code of a key, 0 for a key Windows has no code for.
uint8_t virtual_key_of(SDL_Keycode key);

// The character a key types that the desktop gives no text for: the control characters of
// Enter, Backspace, Tab and Escape, and Ctrl with a letter. 0 for none.
uint8_t control_character_of(uint8_t virtual_key, uint8_t modifiers);

// Our Modifier bits of SDL's modifier state.
uint8_t modifiers_of(Uint16 sdl_modifiers);

}  // namespace sdl_backend
