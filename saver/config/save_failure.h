// The message box by which the configuration dialogs tell that something could not be saved,
// so that the user can try again or cancel instead of believing it stored.
#pragma once

#include <windows.h>

// Shows string messageId of the module, owned by dialog; a "%s" in it takes detail.
void ReportSaveFailure(HWND dialog, UINT messageId, LPCSTR detail = "");
