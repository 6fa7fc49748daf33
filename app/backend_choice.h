// The backend the program runs on: $VORNELIX_BACKEND names it ("headless" or "sdl"); without
// it, the real screen on the X display of $DISPLAY. Without an X display, or one that cannot be
// opened, there is no backend: the program never runs unseen unless headless is asked for. A
// headless run takes its display size from $VORNELIX_HEADLESS_SIZE and its input from the
// script file named by $VORNELIX_HEADLESS_SCRIPT. An embedding draws in another program's window
// of the X display, so it needs the real screen.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "backend/backend.h"
#include "screen_choice.h"
#include "startup_options.h"

namespace startup {

// Null, with a message in error, when the chosen backend cannot start.
std::unique_ptr<backend::Backend> choose_backend(const std::optional<Embedding>& embedding,
                                                 std::string& error);

}  // namespace startup
