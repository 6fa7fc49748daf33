// The slide show's module globals: the display taken when the saver window was created, and
// where the show stands.
#pragma once

#include <windows.h>

// The screen's largest x and y (HORZRES - 1, VERTRES - 1); 0, 0 until the saver window exists.
extern POINT ScreenExtent;
// NUMCOLORS of the display, as the driver reports it.
extern int16_t ScreenColors;
// Set until the first timer tick has built the catalogue and started the show.
extern BOOL CatalogPending;
// The catalogue index of the photo shown last in Cycle mode.
extern int16_t CyclePosition;
// GetTickCount after the last photo of the Cycle mode was drawn; 0 means no stamp.
extern DWORD LastPhotoTick;
