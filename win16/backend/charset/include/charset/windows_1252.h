// The platform's character set, Windows-1252, against Unicode and UTF-8, for the parts of the
// backend that meet the outside world's UTF-8 (the desktop's typed text and titles, PAM).
// Windows-1252 differs from Latin-1 only in 0x80..0x9F, which hold typographic characters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace charset {

// Whether Windows-1252 gives the code a character; 0x81, 0x8D, 0x8F, 0x90 and 0x9D it leaves
// unassigned.
bool is_assigned(uint8_t character);

// The code point of a character; an unassigned code stands for the control character of the
// same number.
char32_t code_point_of(uint8_t character);

// The character of a code point, nothing where the set has none (the five control characters
// of the unassigned codes map back to them).
std::optional<uint8_t> windows_1252_of(char32_t code);

// Decodes the UTF-8 sequence at text[at] and moves at past it; U+FFFD for a malformed one.
char32_t next_code_point(std::string_view text, size_t& at);

// Hands put the UTF-8 bytes of a code point below U+10000, as every code point of Windows-1252
// is, one char at a time.
template <typename Put>
void put_utf8(char32_t code, Put put)
{
    if (code < 0x80) {
        put(static_cast<char>(code));
    } else if (code < 0x800) {
        put(static_cast<char>(0xC0 | (code >> 6)));
        put(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        put(static_cast<char>(0xE0 | (code >> 12)));
        put(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        put(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

}  // namespace charset
