// Configuration mode: the modal configuration dialog, owned by the active window or by none.
#pragma once

#include <windows.h>

// TRUE after the dialog has run, whatever it ended with; FALSE when its procedure instance
// cannot be made.
BOOL RunConfigureDialog(HINSTANCE instance, BOOL owned);
