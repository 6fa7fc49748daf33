// A packed device-independent bitmap written as a Windows bitmap file: the 14-byte file header,
// then the global memory block exactly as it is, in pieces that fit a 16-bit write.
#pragma once

#include <windows.h>

// Every piece of a large block but the last is this long.
inline constexpr UINT LARGE_BLOCK_PIECE = 0x7FFF;

// The write that WriteLargeBlock makes each piece with; _lwrite unless a test counts pieces.
extern UINT(WINAPI* BlockPieceWrite)(HFILE file, const void* data, UINT bytes);

// The colour table's size in bytes, from biClrUsed or else from biBitCount.
uint16_t ColorTableSize(const BITMAPINFOHEADER* header);
// count when every byte was written, 0 otherwise.
DWORD WriteLargeBlock(HFILE file, const void* data, DWORD count);
// 1 when the file at path holds the whole bitmap, 0 otherwise; a partly written file is left as
// far as it got. The block is locked while it is written, and not freed.
BOOL WriteBitmapFile(LPCSTR path, HGLOBAL image);
