// The kernel's start and end, and what the other layers of the platform reach through it: the
// backend and the module's identity. Not part of the API.
#pragma once

#include <string>

#include "backend/backend.h"
#include "win16/resources.h"
#include "win16/types.h"

namespace kernel {

struct StartOptions {
    backend::Backend* backend = nullptr;
    const MODULERESOURCES* resources = nullptr;
    // Where the installed help files and data lie (the program's data directory); a relative
    // path is taken against the current directory at start, as the Windows directory is.
    std::string data_directory;
};

// Starts the kernel: the Windows directory (created on first use), the clock, the module's
// resources and the previous-instance lock. False when the Windows directory cannot be made.
bool start(const StartOptions& options);
void stop();

// The backend given to start; only valid while one was given.
backend::Backend& platform_backend();
bool has_backend();
HINSTANCE module_instance();
// Non-zero when another process of the same module runs with the same Windows directory.
HINSTANCE previous_instance();
const std::string& data_directory();

}  // namespace kernel
