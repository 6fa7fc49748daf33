// wsprintf's formatting, bounded by the caller's buffer and by the 1024 bytes that Windows
// gives it. Without 'l', the numeric conversions take a 16-bit value, as the API's callers
// pass; with 'l' they take a 32-bit one.
#include <algorithm>
#include <cstring>
#include <string>

#include "win16/kernel.h"

namespace {

constexpr size_t WSPRINTF_LIMIT = 1024;

// One parsed % specification. The defaults mean no flags, no minimum width and a 16-bit number; a
// type of 0 means the format ended before a type character.
struct Conversion {
    bool left = false;
    bool zero = false;
    bool alternate = false;
    size_t width = 0;
    bool has_precision = false;
    size_t precision = 0;
    bool is_long = false;
    char type = 0;
};

// Reads flags, width, precision, size and type in that order, starting just after the '%', and
// returns where the plain text goes on. In "%05d" the 0 is a flag and 5 the width; in "%10d" the 1
// ends the flags, so the 0 belongs to the width.
const char* parse_conversion(const char* p, Conversion& conversion)
{
    for (;; ++p) {
        if (*p == '-') {
            conversion.left = true;
        } else if (*p == '0') {
            conversion.zero = true;
        } else if (*p == '#') {
            conversion.alternate = true;
        } else {
            break;
        }
    }
    while (*p >= '0' && *p <= '9') {
        // Clamping after each digit keeps a long run of digits from overflowing and limits the
        // padding a format can ask for.
        conversion.width = std::min<size_t>(conversion.width * 10 + (*p++ - '0'), WSPRINTF_LIMIT);
    }
    if (*p == '.') {
        conversion.has_precision = true;
        ++p;
        while (*p >= '0' && *p <= '9') {
            conversion.precision =
                std::min<size_t>(conversion.precision * 10 + (*p++ - '0'), WSPRINTF_LIMIT);
        }
    }
    if (*p == 'l' || *p == 'L') {
        conversion.is_long = true;
        ++p;
    }
    conversion.type = *p;
    // At the end of the format the pointer stays on the terminator, so the caller's loop stops
    // there instead of reading past it.
    return *p ? p + 1 : p;
}

std::string digits(uint32_t value, unsigned base, bool upper)
{
    const char* set = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string text;
    do {
        text.push_back(set[value % base]);
        value /= base;
    } while (value != 0);
    std::reverse(text.begin(), text.end());
    return text;
}

std::string format_number(const Conversion& conversion, va_list& args)
{
    int32_t value = va_arg(args, int32_t);
    // The low 16 bits are sign-extended for 'd' and 'i' and zero-extended for the rest: 0xFFFF
    // prints as -1 with %d and as 65535 with %u.
    if (!conversion.is_long) {
        value = (conversion.type == 'd' || conversion.type == 'i') ? static_cast<int16_t>(value)
                                                                   : static_cast<uint16_t>(value);
    }
    std::string sign;
    std::string body;
    if (conversion.type == 'd' || conversion.type == 'i') {
        if (value < 0) {
            sign = "-";
        }
        // Negating in unsigned arithmetic also works for the lowest 32-bit value, whose magnitude,
        // 2147483648, does not fit in int32_t.
        body = digits(value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value),
                      10, false);
    } else {
        const bool hex = conversion.type == 'x' || conversion.type == 'X';
        body = digits(static_cast<uint32_t>(value), hex ? 16 : 10, conversion.type == 'X');
        if (hex && conversion.alternate && value != 0) {
            sign = conversion.type == 'X' ? "0X" : "0x";
        }
    }
    // Zeros go between the prefix and the digits, so "%#06x" of 0x1F gives 0x001f. With '-' no
    // zeros are added and the caller pads with spaces on the right.
    if (conversion.zero && !conversion.left && sign.size() + body.size() < conversion.width) {
        body.insert(0, conversion.width - sign.size() - body.size(), '0');
    }
    return sign + body;
}

std::string format_one(const Conversion& conversion, va_list& args)
{
    switch (conversion.type) {
        case 'c':
            return std::string(1, static_cast<char>(va_arg(args, int)));
        case 's': {
            const char* s = va_arg(args, const char*);
            if (!s) {
                s = "(null)";
            }
            // With a precision, at most that many bytes are read, so the argument needs no
            // terminator within them.
            const size_t n =
                conversion.has_precision ? strnlen(s, conversion.precision) : std::strlen(s);
            return std::string(s, std::min(n, WSPRINTF_LIMIT));
        }
        case 'd':
        case 'i':
        case 'u':
        case 'x':
        case 'X':
            return format_number(conversion, args);
        default:
            // A character without a meaning stands for itself, as "%%" does.
            return conversion.type ? std::string(1, conversion.type) : std::string();
    }
}

}  // namespace

int16_t WINAPI wvsprintf_bounded(LPSTR buffer, size_t size, LPCSTR format, va_list args)
{
    if (size == 0) {
        return 0;
    }
    // The most characters that can be written, leaving one byte for the terminator: 9 for a size
    // of 10, 1023 for a size of 1024 or more.
    const size_t room = std::min(size, WSPRINTF_LIMIT) - 1;
    std::string out;
    va_list local;
    // The copy leaves the caller's list where it was. It is also a true va_list object that can be
    // passed by reference, which a parameter is not where va_list is an array type.
    va_copy(local, args);
    for (const char* p = format; *p && out.size() < room;) {
        if (*p != '%') {
            out.push_back(*p++);
            continue;
        }
        Conversion conversion;
        p = parse_conversion(p + 1, conversion);
        std::string field = format_one(conversion, local);
        if (field.size() < conversion.width) {
            const size_t pad = conversion.width - field.size();
            if (conversion.left) {
                field.append(pad, ' ');
            } else {
                field.insert(0, pad, ' ');
            }
        }
        out += field;
    }
    va_end(local);
    // The loop tests the length only before each step, so the last field can run past room and is
    // cut here.
    const size_t n = std::min(out.size(), room);
    std::memcpy(buffer, out.data(), n);
    buffer[n] = '\0';
    return static_cast<int16_t>(n);
}
