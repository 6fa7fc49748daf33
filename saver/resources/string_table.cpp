/*
 * Supplies the module's texts as numbered string resources, so that code asks for a string by its
 * constant and the wording stays in one place. Some of the texts are names of a file, sections and
 * keys, which decide where settings are read and written; changing one of these cuts the saver off
 * from values stored under the former name. The rest are captions, messages and the names of
 * settings, and can be reworded within the size of the buffers they are loaded into.
 */
#include "resources/string_table.h"

// STRING_TABLE_SIZE has to follow the number of rows, here 21 for 1000 to 1020: one row too many
// does not compile, but one too few compiles and leaves a zeroed entry at the end. The final 0 of
// each row gives no length, as the text ends at its NUL. "control.ini" takes 11 characters and a
// NUL, 12 of the 13 bytes of ProfileFile, so a longer file name needs a larger buffer. Text 1011
// must keep its %s, the place for the names of the settings.
const std::array<RESOURCEENTRY, STRING_TABLE_SIZE> STRING_TABLE = {{
    {RT_STRING, MAKEINTRESOURCE(STRING_PASSWORD_FLAG_KEY), "PWProtected", 0},
    {RT_STRING, MAKEINTRESOURCE(STRING_PROFILE_FILE), SETTINGS_FILE, 0},
    {RT_STRING, MAKEINTRESOURCE(STRING_PASSWORD_SECTION), "ScreenSaver", 0},
    {RT_STRING, MAKEINTRESOURCE(STRING_PASSWORD_KEY), "Password", 0},
    {RT_STRING, MAKEINTRESOURCE(STRING_PASSWORD_MISMATCH),
     "The values for New Password and Retype New Password do not match.\n\nTry again.", 0},
    {RT_STRING, MAKEINTRESOURCE(STRING_PASSWORD_CAPTION), "Change Password", 0},
    {RT_STRING, MAKEINTRESOURCE(STRING_OLD_PASSWORD_WRONG),
     "The value for Old Password is not correct.\n\nCheck your screen-saver password, and then "
     "try again.",
     0},
    {RT_STRING, MAKEINTRESOURCE(STRING_SAVER_SECTION), "ScreenSaver.Brevanto", 0},
    {RT_STRING, MAKEINTRESOURCE(STRING_HELP_MEMORY),
     "Not enough memory to start Help.\n\nQuit one or more applications to increase available "
     "memory, and then try again.",
     0},
    {RT_STRING, MAKEINTRESOURCE(STRING_PASSWORD_HELP_FILE), "control.hlp", 0},
    {RT_STRING, MAKEINTRESOURCE(STRING_PASSWORD_NOT_SAVED),
     "The new password could not be saved.\n\nCheck that the settings can be written, and then "
     "try again.",
     0},
    {RT_STRING, MAKEINTRESOURCE(STRING_SETTINGS_NOT_SAVED),
     "These settings could not be saved: %s.\n\nCheck that the settings can be written, and then "
     "choose Ok again, or Cancel to leave them unsaved.",
     0},
    {RT_STRING, MAKEINTRESOURCE(STRING_DIRECTORY_NOT_SAVED),
     "The image directory could not be saved.\n\nCheck that the settings can be written, and "
     "then try again.",
     0},
    {RT_STRING, MAKEINTRESOURCE(STRING_WALLPAPER_NOT_SAVED),
     "The wallpaper could not be saved.\n\nCheck that the Windows directory can be written, and "
     "then try again.",
     0},
    {RT_STRING, MAKEINTRESOURCE(STRING_WALLPAPER_NOT_SET),
     "The wallpaper was saved, but it could not be made the desktop background.\n\nCheck that "
     "the settings can be written, and then try again.",
     0},
    {RT_STRING, MAKEINTRESOURCE(STRING_CYCLE_DELAY_NAME), "Cycle delay", 0},
    {RT_STRING, MAKEINTRESOURCE(STRING_PASSWORD_FLAG_NAME), "Password Protected", 0},
    {RT_STRING, MAKEINTRESOURCE(STRING_DISPLAY_NAME), "Display Options", 0},
    {RT_STRING, MAKEINTRESOURCE(STRING_COLOR_FLAG_NAME), "Color Options", 0},
    {RT_STRING, MAKEINTRESOURCE(STRING_PHOTO_INDEX_NAME), "Selected photo", 0},
    {RT_STRING, MAKEINTRESOURCE(STRING_ANOTHER_INSTANCE),
     "vornelix: another instance of the saver or its configuration dialog is running with this "
     "Windows directory; not starting a second one.",
     0},
}};
