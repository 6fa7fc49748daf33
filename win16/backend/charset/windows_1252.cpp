// One table of 0x80..0x9F and one UTF-8 decoder for every part of the backend.
#include "charset/windows_1252.h"

#include <array>

namespace charset {
namespace {

// The code points of 0x80..0x9F; the unassigned codes stand for themselves.
constexpr std::array<char32_t, 32> CODES_80_TO_9F = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

bool is_assigned(uint8_t character)
{
    return character != 0x81 && character != 0x8D && character != 0x8F && character != 0x90 &&
           character != 0x9D;
}

char32_t code_point_of(uint8_t character)
{
    return character >= 0x80 && character < 0xA0 ? CODES_80_TO_9F[character - 0x80] : character;
}

std::optional<uint8_t> windows_1252_of(char32_t code)
{
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
        return static_cast<uint8_t>(code);
    }
    for (size_t i = 0; i < CODES_80_TO_9F.size(); ++i) {
        if (CODES_80_TO_9F[i] == code) {
            return static_cast<uint8_t>(0x80 + i);
        }
    }
    return std::nullopt;
}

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

}  // namespace charset
