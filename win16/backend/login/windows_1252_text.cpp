// Windows-1252 differs from Latin-1 only in 0x80..0x9F, which hold typographic characters.
#include "windows_1252_text.h"

#include <array>
#include <cstdint>

namespace login {
namespace {

// The code points of 0x80..0x9F; the unassigned 0x81, 0x8D, 0x8F, 0x90 and 0x9D stand for
// themselves.
constexpr std::array<char32_t, 32> CODES_80_TO_9F = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr char UNKNOWN = '?';

char32_t code_point_of(uint8_t character)
{
    return character >= 0x80 && character < 0xA0 ? CODES_80_TO_9F[character - 0x80] : character;
}

// The Windows-1252 character of a code point, UNKNOWN where the set has none.
char character_of(char32_t code)
{
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
        return static_cast<char>(code);
    }
    for (size_t i = 0; i < CODES_80_TO_9F.size(); ++i) {
        if (CODES_80_TO_9F[i] == code) {
            return static_cast<char>(0x80 + i);
        }
    }
    return UNKNOWN;
}

// Decodes the UTF-8 sequence at text[at] and moves at past it; 0xFFFD for a malformed one.
char32_t next_code_point(std::string_view text, size_t& at)
{
    constexpr char32_t MALFORMED = 0xFFFD;
    const auto lead = static_cast<uint8_t>(text[at++]);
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
        return MALFORMED;
    }
    for (int i = 0; i < extra; ++i) {
        if (at >= text.size() || (static_cast<uint8_t>(text[at]) & 0xC0) != 0x80) {
            return MALFORMED;
        }
        code = (code << 6) | (static_cast<uint8_t>(text[at++]) & 0x3F);
    }
    return code < least || code > 0x10FFFF ? MALFORMED : code;
}

}  // namespace

SecretText utf8_secret_from_windows_1252(std::string_view typed)
{
    // Each character takes at most three bytes of UTF-8 (U+20AC and its neighbours).
    SecretText utf8(typed.size() * 3);
    for (char byte : typed) {
        const char32_t code = code_point_of(static_cast<uint8_t>(byte));
        if (code < 0x80) {
            utf8.append(static_cast<char>(code));
        } else if (code < 0x800) {
            utf8.append(static_cast<char>(0xC0 | (code >> 6)));
            utf8.append(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            utf8.append(static_cast<char>(0xE0 | (code >> 12)));
            utf8.append(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            utf8.append(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }
    return utf8;
}

std::string windows_1252_from_utf8(std::string_view message)
{
    std::string text;
    size_t at = 0;
    while (at < message.size() && text.size() < MESSAGE_LIMIT) {
        const char32_t code = next_code_point(message, at);
        const bool control = code < 0x20 || (code >= 0x7F && code < 0xA0);
        text += code == '\n' ? '\n' : control ? ' ' : character_of(code);
    }
    return text;
}

}  // namespace login
