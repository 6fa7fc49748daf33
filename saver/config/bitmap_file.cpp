/*
 * Saves a global memory block holding a bitmap to disk. WriteBitmapFile opens the path and locks
 * the block, WriteOpenBitmap puts a file header in front, and WriteLargeBlock sends the block in
 * pieces. A failed write ends the work at once, but the block is still unlocked and the file
 * closed.
 */
#include "config/bitmap_file.h"

UINT(WINAPI* BlockPieceWrite)(HFILE file, const void* data, UINT bytes) = _lwrite;

namespace {

constexpr WORD BITMAP_FILE_TYPE = 0x4D42;  // "BM"

BOOL WriteOpenBitmap(HFILE file, HGLOBAL image, const BITMAPINFOHEADER* header)
{
    const DWORD blockSize = GlobalSize(image);
    BITMAPFILEHEADER fileHeader{};
    fileHeader.bfType = BITMAP_FILE_TYPE;
    // GlobalSize may exceed the size asked for; the same count is written below, so bfSize matches
    // the file's length.
    fileHeader.bfSize = blockSize + sizeof(BITMAPFILEHEADER);
    // With a 40-byte header, 8 bits and biClrUsed 0, the pixels start at 14 + 40 + 1024 = 1078.
    fileHeader.bfOffBits = sizeof(BITMAPFILEHEADER) + header->biSize + ColorTableSize(header);
    if (_lwrite(file, &fileHeader, sizeof(fileHeader)) != sizeof(fileHeader)) {
        return FALSE;
    }
    return WriteLargeBlock(file, header, blockSize) != 0 ? TRUE : FALSE;
}

}  // namespace

uint16_t ColorTableSize(const BITMAPINFOHEADER* header)
{
    if (header->biClrUsed != 0) {
        return static_cast<uint16_t>(LOWORD(header->biClrUsed) * 4);
    }
    switch (header->biBitCount) {
        case 1:
            return 8;
        case 4:
            return 64;
        case 8:
            return 1024;
        default:
            return 0;
    }
}

DWORD WriteLargeBlock(HFILE file, const void* data, DWORD count)
{
    // Our huge pointers are flat: stepping across a 64 KB piece is plain pointer arithmetic.
    const auto* piece = static_cast<const BYTE*>(data);
    DWORD remaining = count;
    // A remainder of exactly one piece is left to the last write: 70000 bytes go as 32767, 32767
    // and 4466.
    while (remaining > LARGE_BLOCK_PIECE) {
        if (BlockPieceWrite(file, piece, LARGE_BLOCK_PIECE) != LARGE_BLOCK_PIECE) {
            return 0;
        }
        piece += LARGE_BLOCK_PIECE;
        remaining -= LARGE_BLOCK_PIECE;
    }
    const auto last = static_cast<UINT>(remaining);
    if (BlockPieceWrite(file, piece, last) != last) {
        return 0;
    }
    return count;
}

BOOL WriteBitmapFile(LPCSTR path, HGLOBAL image)
{
    if (image == 0) {
        return FALSE;
    }
    OFSTRUCT info{};
    const HFILE file = OpenFile(path, &info, OF_CREATE | OF_READWRITE);
    if (file == HFILE_ERROR) {
        return FALSE;
    }
    const auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(image));
    const BOOL written = header != nullptr && WriteOpenBitmap(file, image, header);
    if (header != nullptr) {
        GlobalUnlock(image);
    }
    // A file that could not be closed may not hold what was written.
    const BOOL closed = _lclose(file) != HFILE_ERROR;
    return written && closed;
}
