// Reads the start-up's own options and builds the module's command line from the rest.
#include "startup_options.h"

#include <array>
#include <cstddef>
#include <utility>

namespace startup {

namespace {

constexpr std::array<std::pair<const char*, StartupAction>, 2> OPTIONS = {{
    {"--help", StartupAction::help},
    {"--version", StartupAction::version},
}};

StartupAction action_of(const std::string& argument)
{
    for (const auto& [name, action] : OPTIONS)
        if (argument == name) return action;
    return StartupAction::run;
}

}  // namespace

StartupOptions parse_startup_options(const std::vector<std::string>& arguments)
{
    StartupOptions options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (options.action == StartupAction::run) options.action = action_of(arguments[i]);
        if (i > 0) options.command_line += ' ';
        options.command_line += arguments[i];
    }
    return options;
}

}  // namespace startup
