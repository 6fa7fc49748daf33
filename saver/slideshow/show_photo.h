// One photo on the saver window: the loading screen when asked for, the decode, a black screen,
// the photo's palette and the photo itself, centred. Nothing is kept from one photo to the next.
#pragma once

#include <windows.h>

// The buffer that the decoder fills with the photo's LOGPALETTE: room for 256 entries (1028
// bytes) and a little more.
inline constexpr DWORD PALETTE_BUFFER_SIZE = 1032;

// The decoder's option word: a depth code in the low 16 bits and two flags.
extern DWORD DecodeOptions;
// Set by the start of the show, so that the first photo comes after the loading screen.
extern BOOL ShowLoadingScreen;

// The option word for ScreenColors and the Color / Grayscale setting, into DecodeOptions.
void ChooseDecodeOptions();
// The blue loading screen with the bitmap BM_LOADING in its middle.
void PaintLoadingScreen();
// Where a DIB of the given size is drawn: centred when it is smaller than the screen's largest
// coordinate, else at the edge.
POINT PhotoOrigin(LONG width, LONG height);
void ShowPhoto(LPCSTR path);
