// The kernel's start and end, and what the other layers of the platform reach through it: the
// backend and the module's identity. Not part of the API.
#pragma once

#include <optional>
#include <string>

#include "backend/backend.h"
#include "win16/resources.h"
#include "win16/types.h"

namespace kernel {

// How a run uses the Windows directory.
enum class WindowsDirectoryUse {
    // The run may write there: the directory is made when missing, and the instance lock tells
    // the run whether another process of its module runs with the same directory.
    owner,
    // The run only reads there, beside any number of other processes of its module: the
    // directory is not made when missing, no instance lock is held and no previous instance is
    // seen, so that it neither stops another run nor is stopped by one.
    reader,
};

struct StartOptions {
    backend::Backend* backend = nullptr;
    const MODULERESOURCES* resources = nullptr;
    // Where the installed help files and data lie (the program's data directory); a relative
    // path is taken against the current directory at start, as the Windows directory is.
    std::string data_directory;
    WindowsDirectoryUse windows_directory_use = WindowsDirectoryUse::owner;
    // Whether the login password opens the lock, when the start-up knows it better than win.ini
    // does now: a saver that a lock keeper started again takes the choice that stood when the
    // lock began. Nothing: IsLoginPasswordChosen reads win.ini. USER's, passed on whole.
    std::optional<bool> login_password_chosen;
};

// Starts the kernel: the Windows directory (an owner's is created on first use), the clock,
// the module's resources and an owner's previous-instance lock. False when the Windows
// directory cannot be made, or for a reader when its path names no directory that could be
// read (no home folder, or something else in its place).
bool start(const StartOptions& options);
void stop();

// The backend given to start; only valid while one was given.
backend::Backend& platform_backend();
bool has_backend();
HINSTANCE module_instance();
// Non-zero when another owner process of the same module runs with the same Windows directory;
// always 0 for a reader.
HINSTANCE previous_instance();
const std::string& data_directory();

}  // namespace kernel
