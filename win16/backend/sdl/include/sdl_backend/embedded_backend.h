// The backend of a display mode that a screen saver framework of the desktop runs in a window
// of its own (XScreenSaver, xsecurelock, a settings dialog's preview): the platform's screen is
// drawn inside that window at its size, and nothing else of the desktop is touched. No window
// of ours is made, mapped or raised, nothing is grabbed, the pointer is neither moved nor
// hidden, and no input reaches the platform: the framework reads the keyboard and locks.
#pragma once

#include <backend/backend.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace sdl_backend {

// Draws in the window (none: the root window of the display's default screen). Null, with
// the reason in error, when the display cannot be opened or the window does not exist.
std::unique_ptr<backend::Backend> create_embedded(std::optional<uint32_t> window,
                                                  std::string& error);

}  // namespace sdl_backend
