// A dialog run modally from the configuration dialog through a procedure instance made and
// freed around it.
#pragma once

#include <windows.h>

// FALSE, with nothing shown, when the procedure instance cannot be made.
BOOL RunNestedDialog(LPCSTR templateName, HWND owner, DLGPROC procedure);
