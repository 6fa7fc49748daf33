/*
 * Looks the command line up in a small table, whose first match gives the mode.
 */
#include "host/run_mode.h"

#include <array>

namespace {

struct RunModeText {
    LPCSTR text;
    RunMode mode;
};

constexpr std::array<RunModeText, 6> RUN_MODES = {{
    {"/s", RunMode::SAVER},
    {"-s", RunMode::SAVER},
    {"s", RunMode::SAVER},
    {"/c", RunMode::CONFIGURE_OWNED},
    {"-c", RunMode::CONFIGURE_OWNED},
    {"c", RunMode::CONFIGURE_OWNED},
}};

}  // namespace

RunMode RunModeOf(LPCSTR commandLine)
{
    for (const RunModeText& entry : RUN_MODES) {
        // The whole string must match: "/S" finds "/s", but an empty line or "/s " with a trailing
        // blank ends at CONFIGURE_UNOWNED.
        if (lstrcmpi(commandLine, entry.text) == 0) {
            return entry.mode;
        }
    }
    return RunMode::CONFIGURE_UNOWNED;
}
