#include "password/password_encoding.h"

namespace {

// Bytes that a mix may produce: no control characters or blank, none of the characters that
// would break a profile line ('=', '[', ']'), and none of the unassigned or control codes.
constexpr bool Acceptable(BYTE b)
{
    if (b >= 0x21 && b <= 0x7E) {
        return b != 0x3D && b != 0x5B && b != 0x5D;
    }
    return b == 0x91 || b == 0x92 || b >= 0xA0;
}

BYTE ByteAt(LPCSTR text, int16_t position)
{
    return static_cast<BYTE>(text[position]);
}

// One step of a pass: the first byte of a pass mixes with the end byte, every other one with
// its position and its neighbour as the pass has already left it.
void ScrambleStep(LPSTR text, int16_t length, int16_t position, int16_t neighbour, bool first)
{
    BYTE working = ByteAt(text, position);
    MixByte(working, static_cast<uint16_t>(length));
    if (first) {
        MixByte(working, SCRAMBLE_END_BYTE);
    } else {
        MixByte(working, static_cast<uint16_t>(position));
        MixByte(working, ByteAt(text, neighbour));
    }
    text[position] = static_cast<char>(working);
}

}  // namespace

BOOL MixByte(BYTE& byte, uint16_t value)
{
    const BYTE mixed = static_cast<BYTE>(byte ^ (value & 0xFF));
    if (!Acceptable(mixed)) {
        return FALSE;
    }
    byte = mixed;
    return TRUE;
}

void ScrambleBytes(LPSTR text)
{
    const int16_t length = lstrlen(text);
    for (int16_t j = 0; j < length; ++j) {
        ScrambleStep(text, length, j, static_cast<int16_t>(j - 1), j == 0);
    }
    if (length < 2) {
        return;
    }
    for (int16_t j = static_cast<int16_t>(length - 1); j >= 0; --j) {
        ScrambleStep(text, length, j, static_cast<int16_t>(j + 1), j == length - 1);
    }
}

void ScramblePassword(LPSTR text)
{
    AnsiUpper(text);
    ScrambleBytes(text);
}
