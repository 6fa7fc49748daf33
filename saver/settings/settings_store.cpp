/*
 * Holds the settings in memory and moves them to and from the profile file. LoadStrings needs
 * AppInstance and must run before ReadSettings, because the key of the password flag is itself a
 * string resource. WriteSetting changes only the file, so its caller has to keep SaverSettings in
 * step.
 */
#include "settings/settings_store.h"

#include "host/saver_globals.h"

SAVERSETTINGS SaverSettings{};

std::array<char, 22> PasswordFlagKey{};
std::array<char, 13> ProfileFile{};
std::array<char, 22> PasswordSection{};
std::array<char, 16> PasswordKey{};
std::array<char, 255> PasswordMismatch{};
std::array<char, 30> PasswordCaption{};
std::array<char, 255> OldPasswordWrong{};
std::array<char, 255> HelpMemory{};
std::array<char, 13> PasswordHelpFile{};

namespace {

// N is taken from the array's type, so the size given to LoadString always matches the buffer. A
// longer text is cut to N - 1 characters and a NUL.
template <size_t N>
void LoadInto(UINT id, std::array<char, N>& buffer)
{
    LoadString(AppInstance, id, buffer.data(), static_cast<int16_t>(N));
}

// The result is unsigned, so flags, modes and the photo index keep the range 0 to 65535; a caller
// that needs a sign casts it.
uint16_t ReadNumber(LPCSTR key, int16_t defaultValue)
{
    return GetPrivateProfileInt(SaverSection.data(), key, defaultValue, SETTINGS_FILE);
}

}  // namespace

void LoadStrings()
{
    LoadInto(STRING_PASSWORD_FLAG_KEY, PasswordFlagKey);
    LoadInto(STRING_PROFILE_FILE, ProfileFile);
    LoadInto(STRING_PASSWORD_SECTION, PasswordSection);
    LoadInto(STRING_PASSWORD_KEY, PasswordKey);
    LoadInto(STRING_PASSWORD_MISMATCH, PasswordMismatch);
    LoadInto(STRING_PASSWORD_CAPTION, PasswordCaption);
    LoadInto(STRING_OLD_PASSWORD_WRONG, OldPasswordWrong);
    LoadInto(STRING_PASSWORD_HELP_FILE, PasswordHelpFile);
    LoadInto(STRING_HELP_MEMORY, HelpMemory);
}

void ReadSettings()
{
    // The delay compares as a signed number, so 40000 is below 1.
    SaverSettings.cycleDelay =
        static_cast<int16_t>(ReadNumber(CYCLE_DELAY_KEY, CYCLE_DELAY_DEFAULT));
    // Values outside the range are moved to its nearer end and not replaced by the default: 0
    // becomes 1 and 500 becomes 120.
    if (SaverSettings.cycleDelay < CYCLE_DELAY_MIN) {
        SaverSettings.cycleDelay = CYCLE_DELAY_MIN;
    }
    if (SaverSettings.cycleDelay > CYCLE_DELAY_MAX) {
        SaverSettings.cycleDelay = CYCLE_DELAY_MAX;
    }
    SaverSettings.passwordProtected = ReadNumber(PasswordFlagKey.data(), 0);
    SaverSettings.displayMode = ReadNumber(DISPLAY_KEY, DISPLAY_CYCLE);
    SaverSettings.colorFlag = ReadNumber(COLOR_FLAG_KEY, COLOR_COLOR);
    SaverSettings.photoIndex = ReadNumber(INDEX_KEY, 0);
    SaverSettings.imageDirTooLong = !ReadImageDir(SaverSettings.imageDir);
}

BOOL ReadImageDir(std::array<char, IMAGE_DIR_SIZE>& dir)
{
    // One byte more than dir holds tells a value that fits from one that would be cut.
    std::array<char, IMAGE_DIR_SIZE + 1> stored{};
    const int16_t length = GetPrivateProfileString(
        SaverSection.data(), IMAGE_DIR_KEY, "", stored.data(), IMAGE_DIR_SIZE + 1, SETTINGS_FILE);
    // The returned length leaves out the NUL. If IMAGE_DIR_SIZE were 260, a value of 259
    // characters would return 259 and fit, while one of 260 or more would return 260, filling the
    // larger buffer, and be refused.
    if (length >= IMAGE_DIR_SIZE) {
        dir[0] = '\0';
        return FALSE;
    }
    lstrcpy(dir.data(), stored.data());
    return TRUE;
}

BOOL WriteSetting(LPCSTR section, LPCSTR key, uint16_t value)
{
    std::array<char, 40> text{};
    // The largest value, 65535, takes five digits and a NUL, well within the buffer.
    wsprintf(text, "%u", value);
    return WritePrivateProfileString(section, key, text.data(), SETTINGS_FILE);
}
