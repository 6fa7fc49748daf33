// The saver's settings in "control.ini": the in-memory SaverSettings, the string buffers that
// LoadStrings fills, and the reading and writing of the saver's section.
#pragma once

#include <windows.h>

#include <array>
#include <climits>

#include "resources/resource_ids.h"
#include "resources/string_table.h"

// The values of displayMode and colorFlag (DISPLAY_CYCLE ... COLOR_GRAYSCALE) are the
// configuration dialog's radio buttons, in resources/resource_ids.h.

inline constexpr int16_t CYCLE_DELAY_DEFAULT = 10;
inline constexpr int16_t CYCLE_DELAY_MIN = 1;
inline constexpr int16_t CYCLE_DELAY_MAX = 120;

// imageDir holds a whole path, terminator included. A stored directory that is longer is never
// cut (a cut path names another place): it is kept as a directory that cannot be listed.
inline constexpr int16_t IMAGE_DIR_SIZE = PATH_MAX;

inline constexpr LPCSTR CYCLE_DELAY_KEY = "CYCLE_DELAY";
inline constexpr LPCSTR DISPLAY_KEY = "DISPLAY";
inline constexpr LPCSTR COLOR_FLAG_KEY = "COLOR FLAG";
inline constexpr LPCSTR INDEX_KEY = "INDEX";
inline constexpr LPCSTR IMAGE_DIR_KEY = "IMAGE DIR";

struct SAVERSETTINGS {
    int16_t cycleDelay;          // seconds between photos in Cycle mode, 1 to 120
    uint16_t passwordProtected;  // 0 none, any other value protected
    uint16_t displayMode;        // DISPLAY_*, other values kept as read
    uint16_t colorFlag;          // COLOR_*, other values kept as read
    uint16_t photoIndex;         // the Select mode's photo in the catalogue
    std::array<char, IMAGE_DIR_SIZE> imageDir;
    // TRUE when the stored directory did not fit imageDir: imageDir is then empty and the
    // catalogue must be empty too, as for any directory that cannot be listed.
    BOOL imageDirTooLong;
};

extern SAVERSETTINGS SaverSettings;

// Filled by LoadStrings (string 1007 goes into SaverSection, loaded at start-up instead).
extern std::array<char, 22> PasswordFlagKey;    // 1000
extern std::array<char, 13> ProfileFile;        // 1001
extern std::array<char, 22> PasswordSection;    // 1002
extern std::array<char, 16> PasswordKey;        // 1003
extern std::array<char, 255> PasswordMismatch;  // 1004
extern std::array<char, 30> PasswordCaption;    // 1005
extern std::array<char, 255> OldPasswordWrong;  // 1006
extern std::array<char, 255> HelpMemory;        // 1008
extern std::array<char, 13> PasswordHelpFile;   // 1009

void LoadStrings();
// Needs SaverSection and, from LoadStrings, PasswordFlagKey.
void ReadSettings();
// "IMAGE DIR" of the saver's section into dir; FALSE, with dir empty, when the stored value is
// longer than dir can hold.
BOOL ReadImageDir(std::array<char, IMAGE_DIR_SIZE>& dir);
// The value as "%u" under key in section of "control.ini"; FALSE when it could not be written.
BOOL WriteSetting(LPCSTR section, LPCSTR key, uint16_t value);
