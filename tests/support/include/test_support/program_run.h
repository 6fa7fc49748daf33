// Runs a built program of the project as a user would start it and keeps what it printed and how
// it ended: the one way the tests start a program and wait for its end.
#pragma once

#include <sys/resource.h>

#include <string>
#include <vector>

namespace test_support {

struct ProgramStart {
    std::string program;
    std::vector<std::string> arguments;
    // "NAME=value" settings added to the test's own environment, in place of its own of the
    // same name; every VORNELIX_ setting, DISPLAY and the word on a Wayland session
    // (WAYLAND_DISPLAY, XDG_SESSION_TYPE) of the test's are left out, so that a run depends
    // only on what the test says.
    std::vector<std::string> environment;
    // Names of more variables of the test's environment to leave out ("HOME").
    std::vector<std::string> unset;
    // The working directory to start in; empty for the test's own.
    std::string directory;
    // The limit of the program's address space in bytes (RLIMIT_AS); 0 for none.
    rlim_t address_space = 0;
};

struct ProgramRun {
    // The exit value; -1 when it could not be started or was ended by a signal.
    int exit_code = -1;
    // The signal that ended it, 0 when none did.
    int signal = 0;
    std::string out;
    std::string err;
};

ProgramRun run_program(const ProgramStart& start);
// The same for a start that needs no more than these.
ProgramRun run_program(const std::string& program, const std::vector<std::string>& arguments,
                       const std::vector<std::string>& environment);

}  // namespace test_support
