// lstrcpy, lstrcat, lstrlen, lstrcmp, lstrcmpi, AnsiUpper and AnsiLower over Windows-1252.
#include <cstdint>
#include <cstring>

#include "kernel/code_pages.h"
#include "win16/kernel.h"

namespace {

// The order of the string sort: punctuation and the characters from 0x80 on in code order, then
// the digits, then the letters, whose weight ignores their case.
int primary_weight(uint8_t c)
{
    if (c >= '0' && c <= '9') {
        return 0x100 + c;
    }
    const uint8_t upper = kernel::ansi_upper(c);
    if (upper >= 'A' && upper <= 'Z') {
        return 0x200 + upper;
    }
    return upper;
}

int compare_primary(LPCSTR a, LPCSTR b)
{
    for (size_t i = 0;; ++i) {
        const int wa = a[i] ? primary_weight(static_cast<uint8_t>(a[i])) : -1;
        const int wb = b[i] ? primary_weight(static_cast<uint8_t>(b[i])) : -1;
        if (wa != wb) {
            return wa < wb ? -1 : 1;
        }
        if (wa == -1) {
            return 0;
        }
    }
}

// On a tie of the primary weights the first difference of case decides: upper before lower.
int compare_case(LPCSTR a, LPCSTR b)
{
    for (size_t i = 0; a[i]; ++i) {
        if (a[i] != b[i]) {
            const bool a_upper =
                kernel::ansi_lower(static_cast<uint8_t>(a[i])) != static_cast<uint8_t>(a[i]);
            return a_upper ? -1 : 1;
        }
    }
    return 0;
}

int16_t bounded_length(size_t n)
{
    return static_cast<int16_t>(n > INT16_MAX ? INT16_MAX : n);
}

}  // namespace

LPSTR WINAPI lstrcpy(LPSTR dest, LPCSTR src)
{
    std::memmove(dest, src, std::strlen(src) + 1);
    return dest;
}

LPSTR WINAPI lstrcat(LPSTR dest, LPCSTR src)
{
    lstrcpy(dest + std::strlen(dest), src);
    return dest;
}

int16_t WINAPI lstrlen(LPCSTR s)
{
    return s ? bounded_length(std::strlen(s)) : 0;
}

int16_t WINAPI lstrcmpi(LPCSTR a, LPCSTR b)
{
    return static_cast<int16_t>(compare_primary(a, b));
}

int16_t WINAPI lstrcmp(LPCSTR a, LPCSTR b)
{
    const int primary = compare_primary(a, b);
    return static_cast<int16_t>(primary != 0 ? primary : compare_case(a, b));
}

// A pointer whose high word is 0 carries one character in its low byte; the result carries the
// character upper-cased the same way.
LPSTR WINAPI AnsiUpper(LPSTR s)
{
    const auto value = reinterpret_cast<uintptr_t>(s);
    if (value <= 0xFFFF) {
        return reinterpret_cast<LPSTR>(
            static_cast<uintptr_t>(kernel::ansi_upper(static_cast<uint8_t>(value))));
    }
    for (char* p = s; *p; ++p) {
        *p = static_cast<char>(kernel::ansi_upper(static_cast<uint8_t>(*p)));
    }
    return s;
}

LPSTR WINAPI AnsiLower(LPSTR s)
{
    const auto value = reinterpret_cast<uintptr_t>(s);
    if (value <= 0xFFFF) {
        return reinterpret_cast<LPSTR>(
            static_cast<uintptr_t>(kernel::ansi_lower(static_cast<uint8_t>(value))));
    }
    for (char* p = s; *p; ++p) {
        *p = static_cast<char>(kernel::ansi_lower(static_cast<uint8_t>(*p)));
    }
    return s;
}
