// The module's string table, strings 1000-1020, as the resource entries that the module's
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
// What the configuration dialogs say when a save fails; 1011 takes the names of 1015-1019.
inline constexpr UINT STRING_SETTINGS_NOT_SAVED = 1011;
inline constexpr UINT STRING_DIRECTORY_NOT_SAVED = 1012;
inline constexpr UINT STRING_WALLPAPER_NOT_SAVED = 1013;
inline constexpr UINT STRING_WALLPAPER_NOT_SET = 1014;
// The names by which that message calls the settings of the dialog's OK.
inline constexpr UINT STRING_CYCLE_DELAY_NAME = 1015;
inline constexpr UINT STRING_PASSWORD_FLAG_NAME = 1016;
inline constexpr UINT STRING_DISPLAY_NAME = 1017;
inline constexpr UINT STRING_COLOR_FLAG_NAME = 1018;
inline constexpr UINT STRING_PHOTO_INDEX_NAME = 1019;
// Standard error's line when a saver is started while another instance runs.
inline constexpr UINT STRING_ANOTHER_INSTANCE = 1020;

inline constexpr size_t STRING_TABLE_SIZE = 21;

// RT_STRING entries whose data are the NUL-terminated texts. Only constants go into them, so
// they are ready before any dynamic initialisation and another list may copy them.
extern const std::array<RESOURCEENTRY, STRING_TABLE_SIZE> STRING_TABLE;
