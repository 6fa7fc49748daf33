// The hourglass and the mouse capture that a long action holds, and their release.
#pragma once

#include <windows.h>

// The cursor that the hourglass replaced.
extern HCURSOR SavedCursor;

void ShowWaitCursor(HWND window);
void RestoreCursor();
