// F1 in any dialog of the process becomes the registered help message, posted to the dialog
// window itself rather than to the control that has the focus.
#pragma once

#include <windows.h>

// The procedure instance installed as message filter, and the hook it replaced.
extern FARPROC HookProcInstance;
extern HHOOK NextHook;

LRESULT CALLBACK HELPMESSAGEFILTERHOOKFUNCTION(int16_t code, WPARAM wParam, LPARAM lParam);
