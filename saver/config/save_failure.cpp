/*
 * Formats the loaded string with detail and shows it in a stop box; a string without "%s" leaves
 * detail unused.
 */
#include "config/save_failure.h"

#include <array>

#include "host/saver_globals.h"
#include "password/password_dialogs.h"

void ReportSaveFailure(HWND dialog, UINT messageId, LPCSTR detail)
{
    std::array<char, 256> format{};
    LoadString(AppInstance, messageId, format.data(), static_cast<int16_t>(format.size()));
    std::array<char, 512> text{};
    wsprintf(text, format.data(), detail);
    MessageBox(dialog, text.data(), SAVER_CAPTION, MB_OK | MB_ICONSTOP);
}
