// The default behaviour of the full-screen saver window: user input becomes a close request
// through the password gate, the cursor is hidden, and the window cannot be closed or
// deactivated behind the saver's back.
#pragma once

#include <windows.h>

// The cursor position against which mouse movement is measured, once one has been taken.
extern POINT MouseReference;
extern BOOL MouseReferenceTaken;
// From the start of a close request until the gate refuses; for good once WM_CLOSE is posted.
extern BOOL ClosePending;

LRESULT SaverDefaultProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
