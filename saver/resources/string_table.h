// The module's string table, strings 1000-1010, as the resource entries that the module's
// resource list holds. Each text fits the buffer that its user gives it.
#pragma once

#include <windows.h>

#include <array>

// The settings file, also the text of string 1001.
inline constexpr LPCSTR SETTINGS_FILE = "control.ini";

inline constexpr UINT STRING_PASSWORD_FLAG_KEY = 1000;   // "PWProtected"
inline constexpr UINT STRING_PROFILE_FILE = 1001;        // "control.ini"
inline constexpr UINT STRING_PASSWORD_SECTION = 1002;    // "ScreenSaver"
inline constexpr UINT STRING_PASSWORD_KEY = 1003;        // "Password"
inline constexpr UINT STRING_PASSWORD_MISMATCH = 1004;   // new and retyped passwords differ
inline constexpr UINT STRING_PASSWORD_CAPTION = 1005;    // "Change Password"
inline constexpr UINT STRING_OLD_PASSWORD_WRONG = 1006;  // the old password is wrong
inline constexpr UINT STRING_SAVER_SECTION = 1007;       // "ScreenSaver.Brevanto"
inline constexpr UINT STRING_HELP_MEMORY = 1008;         // help cannot be started
inline constexpr UINT STRING_PASSWORD_HELP_FILE = 1009;  // "control.hlp"
inline constexpr UINT STRING_PASSWORD_NOT_SAVED = 1010;  // the new password could not be written

inline constexpr size_t STRING_TABLE_SIZE = 11;

// RT_STRING entries whose data are the NUL-terminated texts. Only constants go into them, so
// they are ready before any dynamic initialisation and another list may copy them.
extern const std::array<RESOURCEENTRY, STRING_TABLE_SIZE> STRING_TABLE;
