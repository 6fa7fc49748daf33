// Copies a text into a caller's buffer of the API, cut to fit with its NUL. Not part of the API.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>

#include "win16/types.h"

namespace user {

// Returns the number of characters copied, without the NUL; 0 when there is no room at all.
inline int16_t copy_text(LPSTR buffer, int size, const std::string& text)
{
    if (!buffer || size <= 0) return 0;
    size_t count = std::min(text.size(), size_t(size - 1));
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
    return int16_t(count);
}

}  // namespace user
