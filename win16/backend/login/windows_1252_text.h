// The check's two conversions between the platform's character set, Windows-1252, and PAM's,
// UTF-8: the typed password on its way in, PAM's messages on their way out to the dialog.
#pragma once

#include <string>
#include <string_view>

#include "secret_text.h"

namespace login {

// The typed text as UTF-8, written straight into a wiped buffer. The five codes that
// Windows-1252 leaves unassigned stand for the control characters of the same number.
SecretText utf8_secret_from_windows_1252(std::string_view typed);

// One of PAM's messages as Windows-1252: a character the set lacks, or a malformed sequence,
// becomes '?', control characters but the line break become blanks, and the text ends after
// MESSAGE_LIMIT characters.
constexpr size_t MESSAGE_LIMIT = 300;
std::string windows_1252_from_utf8(std::string_view message);

}  // namespace login
