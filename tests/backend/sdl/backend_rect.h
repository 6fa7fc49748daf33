// Rectangles of the backend compared and printed in the tests' expectations, as W x H + X + Y.
#pragma once

#include <backend/backend.h>

#include <ostream>

namespace backend {

inline bool operator==(const Rect& a, const Rect& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

inline void PrintTo(const Rect& rect, std::ostream* out)
{
    *out << rect.width << "x" << rect.height << "+" << rect.x << "+" << rect.y;
}

}  // namespace backend
