// The screen-saver password as control.ini stores it, scrambled, for every screen saver of the
// system to share.
#pragma once

#include <windows.h>

#include <array>

// A password field holds at most 20 characters.
inline constexpr int16_t PASSWORD_CHARS = 20;
using PasswordText = std::array<char, PASSWORD_CHARS + 1>;

// The stored, scrambled password from "ScreenSaver" in control.ini; empty when none is set.
void ReadStoredPassword(PasswordText& stored);
