// The typed text and PAM's messages through the backend's one Windows-1252 codec.
#include "windows_1252_text.h"

#include <charset/windows_1252.h>

#include <cstdint>

namespace login {
namespace {

constexpr char UNKNOWN = '?';

}  // namespace

SecretText utf8_secret_from_windows_1252(std::string_view typed)
{
    // Each character takes at most three bytes of UTF-8 (U+20AC and its neighbours).
    SecretText utf8(typed.size() * 3);
    for (char byte : typed) {
        charset::put_utf8(charset::code_point_of(static_cast<uint8_t>(byte)),
                          [&](char part) { utf8.append(part); });
    }
    return utf8;
}

std::string windows_1252_from_utf8(std::string_view message)
{
    std::string text;
    size_t at = 0;
    while (at < message.size() && text.size() < MESSAGE_LIMIT) {
        const char32_t code = charset::next_code_point(message, at);
        const bool control = code < 0x20 || (code >= 0x7F && code < 0xA0);
        text += code == '\n' ? '\n'
                : control    ? ' '
                             : static_cast<char>(charset::windows_1252_of(code).value_or(UNKNOWN));
    }
    return text;
}

}  // namespace login
