// Conversions between UTF-8 and Windows-1252, whose 0x80..0x9F differ from Latin-1.
#include "input/windows_1252.h"

#include <array>

namespace sdl_backend {
namespace {

// Code points of 0x80..0x9F, where Windows-1252 differs from Latin-1; 0 where it has none.
constexpr std::array<char32_t, 32> HIGH_CONTROLS = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Decodes one UTF-8 sequence at text[at], advancing at; returns U+FFFD for a malformed one.
char32_t next_code_point(std::string_view text, size_t& at)
{
    constexpr char32_t INVALID = 0xFFFD;
    auto lead = static_cast<uint8_t>(text[at++]);
    if (lead < 0x80) {
        return lead;
    }
    int extra = 0;
    char32_t code = 0;
    char32_t least = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, code = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, code = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, code = lead & 0x07, least = 0x10000;
    } else {
        return INVALID;
    }
    for (int i = 0; i < extra; ++i) {
        if (at >= text.size() || (static_cast<uint8_t>(text[at]) & 0xC0) != 0x80) {
            return INVALID;
        }
        code = (code << 6) | (static_cast<uint8_t>(text[at++]) & 0x3F);
    }
    return code < least || code > 0x10FFFF ? INVALID : code;
}

}  // namespace

uint8_t windows_1252_of(char32_t code_point)
{
    if (code_point < 0x80 || (code_point >= 0xA0 && code_point <= 0xFF)) {
        return static_cast<uint8_t>(code_point);
    }
    for (size_t i = 0; i < HIGH_CONTROLS.size(); ++i) {
        if (HIGH_CONTROLS[i] != 0 && HIGH_CONTROLS[i] == code_point) {
            return static_cast<uint8_t>(0x80 + i);
        }
    }
    return 0;
}

std::vector<uint8_t> windows_1252_from_utf8(std::string_view text)
{
    std::vector<uint8_t> characters;
    size_t at = 0;
    while (at < text.size()) {
        uint8_t character = windows_1252_of(next_code_point(text, at));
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
        auto character = static_cast<uint8_t>(byte);
        char32_t code = character >= 0x80 && character < 0xA0 ? HIGH_CONTROLS[character - 0x80]
                                                              : char32_t{character};
        if (code == 0 && character != 0) {
            code = 0xFFFD;
        }
        if (code < 0x80) {
            utf8 += static_cast<char>(code);
        } else if (code < 0x800) {
            utf8 += static_cast<char>(0xC0 | (code >> 6));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            utf8 += static_cast<char>(0xE0 | (code >> 12));
            utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return utf8;
}

}  // namespace sdl_backend
