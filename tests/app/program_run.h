// Runs a built program of the project as a user would start it, with an environment of the
// test's choosing (none of the caller's VORNELIX_ settings, its DISPLAY nor its word on a
// Wayland session), and keeps what it printed and how it ended.
#pragma once

#include <string>
#include <vector>

namespace app_test {

struct ProgramRun {
    int exit_code = -1;  // -1 when it could not be started or did not end by itself
    std::string out;
    std::string err;
};

ProgramRun run_program(const std::string& program, const std::vector<std::string>& arguments,
                       const std::vector<std::string>& environment);

}  // namespace app_test
