// Conversions between UTF-8 and Windows-1252 for the desktop's typed text and window titles.
#include "input/windows_1252.h"

#include <charset/windows_1252.h>

namespace sdl_backend {

uint8_t windows_1252_of(char32_t code_point)
{
    // The unassigned codes type nothing.
    const std::optional<uint8_t> character = charset::windows_1252_of(code_point);
    // 0 stands for no character, so callers must test for it before using the result.
    return character && charset::is_assigned(*character) ? *character : 0;
}

std::vector<uint8_t> windows_1252_from_utf8(std::string_view text)
{
    std::vector<uint8_t> characters;
    size_t at = 0;
    while (at < text.size()) {
        // A character without a code is skipped, so the result can be shorter than the text or
        // empty; translate_key then falls back to control_character_of.
        uint8_t character = windows_1252_of(charset::next_code_point(text, at));
        if (character != 0) {
            characters.push_back(character);
        }
    }
    return characters;
}

std::string utf8_from_windows_1252(std::string_view text)
{
    std::string utf8;
    for (char byte : text) {
        // Where char is signed, a byte such as 0xE9 would be negative without this cast.
        const auto character = static_cast<uint8_t>(byte);
        // An unassigned byte becomes the Unicode replacement character instead of vanishing.
        const char32_t code =
            charset::is_assigned(character) ? charset::code_point_of(character) : 0xFFFD;
        charset::put_utf8(code, [&](char part) { utf8 += part; });
    }
    return utf8;
}

}  // namespace sdl_backend
