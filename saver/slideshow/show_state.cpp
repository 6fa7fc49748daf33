/*
 * Defines the show's shared state, with the catalogue still to build.
 */
#include "slideshow/show_state.h"

POINT ScreenExtent = {0, 0};
int16_t ScreenColors = 0;
BOOL CatalogPending = TRUE;
int16_t CyclePosition = 0;
DWORD LastPhotoTick = 0;
