// The rectangle functions of the API.
#include <algorithm>

#include "win16/user.h"

// Does plain 16-bit arithmetic on rectangles whose right and bottom edges lie just outside them.
// Null pointers are tolerated: the setters do nothing and the tests answer FALSE, except that
// IsRectEmpty counts null as empty. IntersectRect and UnionRect rely on IsRectEmpty, and their
// destination may be one of the sources.
void WINAPI SetRect(RECT* rect, int16_t left, int16_t top, int16_t right, int16_t bottom)
{
    if (rect) *rect = RECT{left, top, right, bottom};
}

void WINAPI SetRectEmpty(RECT* rect)
{
    if (rect) *rect = RECT{};
}

void WINAPI CopyRect(RECT* dest, const RECT* src)
{
    if (dest && src) *dest = *src;
}

void WINAPI InflateRect(RECT* rect, int16_t dx, int16_t dy)
{
    if (!rect) return;
    // Both sides move, so 10..20 with dx 3 becomes 7..23. A negative dx shrinks the rectangle.
    rect->left = int16_t(rect->left - dx);
    rect->top = int16_t(rect->top - dy);
    rect->right = int16_t(rect->right + dx);
    rect->bottom = int16_t(rect->bottom + dy);
}

void WINAPI OffsetRect(RECT* rect, int16_t dx, int16_t dy)
{
    if (!rect) return;
    rect->left = int16_t(rect->left + dx);
    rect->top = int16_t(rect->top + dy);
    rect->right = int16_t(rect->right + dx);
    rect->bottom = int16_t(rect->bottom + dy);
}

BOOL WINAPI IsRectEmpty(const RECT* rect)
{
    return !rect || rect->right <= rect->left || rect->bottom <= rect->top;
}

BOOL WINAPI IntersectRect(RECT* dest, const RECT* a, const RECT* b)
{
    if (!dest || !a || !b) return FALSE;
    RECT result{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
                std::min(a->bottom, b->bottom)};
    // Rectangles that only touch do not intersect: 0..10 and 10..20 give 10..10, which is empty.
    if (IsRectEmpty(&result)) {
        *dest = RECT{};
        return FALSE;
    }
    *dest = result;
    return TRUE;
}

BOOL WINAPI UnionRect(RECT* dest, const RECT* a, const RECT* b)
{
    if (!dest || !a || !b) return FALSE;
    // An empty rectangle is left out, or its coordinates would stretch the result: zeros joined
    // with 50..60 would give 0..60.
    if (IsRectEmpty(a)) {
        *dest = IsRectEmpty(b) ? RECT{} : *b;
    } else if (IsRectEmpty(b)) {
        *dest = *a;
    } else {
        *dest = RECT{std::min(a->left, b->left), std::min(a->top, b->top),
                     std::max(a->right, b->right), std::max(a->bottom, b->bottom)};
    }
    return !IsRectEmpty(dest);
}

BOOL WINAPI EqualRect(const RECT* a, const RECT* b)
{
    return a && b && a->left == b->left && a->top == b->top && a->right == b->right &&
           a->bottom == b->bottom;
}

BOOL WINAPI PtInRect(const RECT* rect, POINT point)
{
    return rect && point.x >= rect->left && point.x < rect->right && point.y >= rect->top &&
           point.y < rect->bottom;
}
