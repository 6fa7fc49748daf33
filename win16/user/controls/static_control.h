// The STATIC class's procedure. Not part of the API.
#pragma once

#include "win16/user.h"

namespace user {

LRESULT CALLBACK static_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace user
