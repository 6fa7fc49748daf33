// A 32-bit far pointer, as messages and hooks carry it in their LPARAM. The high word is a
// selector for the native 64 KB region that holds the address, the low word the offset in it,
// so pointer arithmetic on the offset stays inside one region, as it does on a real selector.
// Selectors are handed out on first use and never reused; address 0 is the far pointer 0.
#pragma once

#include "win16/types.h"

LPARAM WINAPI PtrToLParam(const void* p);
void* WINAPI LParamToVoidPtr(LPARAM lp);

template <class T>
T LParamToPtr(LPARAM lp)
{
    return static_cast<T>(LParamToVoidPtr(lp));
}
