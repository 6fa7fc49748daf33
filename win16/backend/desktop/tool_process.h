// Starting a desktop tool for the wallpaper as a child process: an argument vector through
// posix_spawnp, never a shell. Not part of the API.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace desktop {

// True when an executable of that name is on PATH.
bool tool_on_path(const std::string& name);

struct ToolResult {
    int exit_status = -1;  // -1 when it did not end normally
    std::string output;    // its standard output, when asked for
};

// Runs the tool and waits for it, at most timeout_ms (then it is killed). Its input is empty
// and its error output discarded. Empty when it could not be started.
std::optional<ToolResult> run_tool(const std::vector<std::string>& argv, bool capture_output,
                                   int timeout_ms = 10000);

}  // namespace desktop
