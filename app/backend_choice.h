// The backend the program runs on: $VORNELIX_BACKEND names it ("headless" or "sdl"); without
// it, the real screen when a display is there and the program was built with it, else
// headless. A headless run takes its display size from $VORNELIX_HEADLESS_SIZE and its input
// from the script file named by $VORNELIX_HEADLESS_SCRIPT.
#pragma once

#include <memory>
#include <string>

#include "backend/backend.h"

namespace startup {

// Null, with a message in error, when the chosen backend cannot start.
std::unique_ptr<backend::Backend> choose_backend(std::string& error);

}  // namespace startup
