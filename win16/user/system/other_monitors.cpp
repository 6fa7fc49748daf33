// Reading Monitors= of win.ini.
#include "system/other_monitors.h"

#include <errno.h>
#include <strings.h>

#include <array>
#include <cstdio>

#include "win16/kernel.h"

namespace user {

// Reads the Monitors= setting in two steps: the parser maps a text to a choice or to nothing, and
// the chooser turns nothing into a line on stderr and SameScreen. An empty text counts as "same",
// so a missing key, read with the default "", passes without a message.
std::optional<backend::OtherMonitors> parse_other_monitors(const std::string& text)
{
    if (text.empty() || strcasecmp(text.c_str(), "same") == 0) {
        return backend::OtherMonitors::SameScreen;
    }
    if (strcasecmp(text.c_str(), "black") == 0) {
        return backend::OtherMonitors::Black;
    }
    return std::nullopt;
}

backend::OtherMonitors choose_other_monitors()
{
    // The value is cut to 63 characters and a terminator, so a longer one is reported in its cut
    // form.
    std::array<char, 64> value{};
    GetProfileString("Vornelix", "Monitors", "", value.data(), static_cast<int16_t>(value.size()));
    if (std::optional<backend::OtherMonitors> shown = parse_other_monitors(value.data())) {
        return *shown;
    }
    std::fprintf(stderr,
                 "%s: Monitors= in [Vornelix] of win.ini is \"%s\", neither \"same\" nor "
                 "\"black\"; the other monitors show the screen\n",
                 program_invocation_short_name, value.data());
    return backend::OtherMonitors::SameScreen;
}

}  // namespace user
