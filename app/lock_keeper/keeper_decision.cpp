// The run modes and backends under which a lock keeper stands guard.
#include "keeper_decision.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace lock_keeper {
namespace {

constexpr std::array<std::string_view, 3> SAVER_COMMAND_LINES = {"/s", "-s", "s"};

bool same_ignoring_case(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The backend the start-up would choose: the one named, else the real screen when a display is
// set; the start-up falls back to the headless one only when the display cannot be opened,
// which the keeper finds out for itself.
bool chooses_real_screen(const StartConditions& start)
{
    if (!start.backend.empty()) {
        return start.backend == "sdl";
    }
    return !start.display.empty();
}

}  // namespace

bool is_saver_command_line(std::string_view command_line)
{
    return std::any_of(
        SAVER_COMMAND_LINES.begin(), SAVER_COMMAND_LINES.end(),
        [&](std::string_view saver) { return same_ignoring_case(command_line, saver); });
}

bool could_keep(const StartConditions& start)
{
    return !start.under_keeper && is_saver_command_line(start.command_line) &&
           chooses_real_screen(start);
}

}  // namespace lock_keeper
