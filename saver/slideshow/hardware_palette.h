// The hardware colours of a 640 x 480 display of 16 colours whose driver can change them: each
// photo's first 16 colours go into the hardware, and the driver's own come back at the end.
#pragma once

#include <windows.h>

// Asks the driver afresh each time; 0 on any other display, without touching it.
BOOL HardwarePaletteUsable();
// Sends palPalEntry[0..15], whatever palNumEntries says.
void LoadHardwarePalette(const LOGPALETTE* palette);
void RestoreHardwarePalette();
