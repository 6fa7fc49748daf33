// What the monitors beside the primary one show while a full-screen window covers them:
// Monitors= in the [Vornelix] section of win.ini, "same" (the default: the same screen, fitted
// to each) or "black". Not part of the API.
#pragma once

#include <backend/backend.h>

#include <optional>
#include <string>

namespace user {

// The choice as it is written, in any letter case; nothing for a text that is neither word.
std::optional<backend::OtherMonitors> parse_other_monitors(const std::string& text);
// The choice, made once at the platform's start, after the kernel's: a value that is neither
// word is told on standard error in one line, and the default serves.
backend::OtherMonitors choose_other_monitors();

}  // namespace user
