// The course of the show: its start on the first tick, the due test on the cycle delay, and
// the step to the next photo of the catalogue.
#pragma once

#include <windows.h>

// The photo that the display mode chooses, after the loading screen.
void StartShow();
// 1 when interval milliseconds have passed since *stamp, or the tick count has wrapped below
// it; a due non-zero stamp is cleared. A stamp of 0 is always due.
BOOL IntervalElapsed(DWORD* stamp, LONG interval);
// The next name of the catalogue, back to the first after the last.
void AdvanceCycle();
