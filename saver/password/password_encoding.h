// The stored form of a screen-saver password: upper-cased, then scrambled in place by two
// chained passes of conditional mixes. Every screen saver that shares the "Password" value of
// the "ScreenSaver" section must use exactly this transformation and end byte.
#pragma once

#include <windows.h>

// Takes the place of the missing neighbour for the first byte of each pass.
inline constexpr BYTE SCRAMBLE_END_BYTE = 0x2A;

// byte ^ (value & 0xFF) replaces the working byte only when the result is acceptable (never a
// control character, blank, 0x7F-0x90, 0x93-0x9F, '=', '[' or ']'); TRUE when it did.
BOOL MixByte(BYTE& byte, uint16_t value);

// The two passes, without any change of case.
void ScrambleBytes(LPSTR text);

// AnsiUpper, then ScrambleBytes: the form in which a typed password is stored and compared.
void ScramblePassword(LPSTR text);
