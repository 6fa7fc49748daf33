// Text typed on the desktop arrives as UTF-8; the API's character set is Windows-1252.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sdl_backend {

// The Windows-1252 code of a Unicode code point, 0 when the character set has none.
uint8_t windows_1252_of(char32_t code_point);

// The Windows-1252 characters of UTF-8 text, leaving out what the character set cannot hold
// and malformed sequences.
std::vector<uint8_t> windows_1252_from_utf8(std::string_view text);

// Windows-1252 text as UTF-8, for the desktop's window titles.
std::string utf8_from_windows_1252(std::string_view text);

}  // namespace sdl_backend
