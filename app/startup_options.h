// The start-up's own options, read before the module starts: --help and --version. Every
// other argument belongs to the module: the arguments are joined by single blanks into the
// command line that WinMain gets, as Windows hands a program the text behind its name, so the
// module's run modes see exactly what was typed.
#pragma once

#include <string>
#include <vector>

namespace startup {

enum class StartupAction {
    run,      // start the platform and the module
    help,     // print the usage text and end
    version,  // print the version and end
};

struct StartupOptions {
    StartupAction action = StartupAction::run;
    // The module's command line: every argument, joined by single blanks.
    std::string command_line;
};

// The options of these arguments (the program's name not among them). The first of --help and
// --version decides; either one anywhere on the line ends the program before the module runs.
StartupOptions parse_startup_options(const std::vector<std::string>& arguments);

}  // namespace startup
