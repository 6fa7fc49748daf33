// The Enter Password dialog that the gate runs, and the Invalid Password box that follows a
// wrong entry.
#pragma once

#include <windows.h>

#include <array>

// The caption that the password dialogs and their message boxes carry.
inline constexpr LPCSTR SAVER_CAPTION = "Brevanto Calendar";
// A password field holds at most 20 characters.
inline constexpr int16_t PASSWORD_CHARS = 20;
using PasswordText = std::array<char, PASSWORD_CHARS + 1>;

// 1 while the Enter Password dialog shows the Invalid Password box.
extern BOOL InvalidPasswordShowing;
// 0 from the start of the Invalid Password box until it ends.
extern BOOL InvalidPasswordClosing;

// The stored, scrambled password from "ScreenSaver" in control.ini; empty when none is set.
void ReadStoredPassword(PasswordText& stored);

BOOL CALLBACK DLGGETPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL CALLBACK DLGINVALIDPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
