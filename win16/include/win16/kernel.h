// KERNEL and KEYBOARD: profile files, strings, global memory, files, module, resources, clock.
#pragma once

#include <array>
#include <cstdarg>

#include "win16/types.h"

// Profile files. A file name without a directory lies in the Windows directory.
UINT WINAPI GetPrivateProfileInt(LPCSTR section, LPCSTR key, int16_t defaultValue, LPCSTR file);
int16_t WINAPI GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue,
                                       LPSTR buffer, int16_t size, LPCSTR file);
BOOL WINAPI WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file);
UINT WINAPI GetProfileInt(LPCSTR section, LPCSTR key, int16_t defaultValue);
int16_t WINAPI GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer,
                                int16_t size);
BOOL WINAPI WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value);

// Strings, in the ANSI character set (Windows-1252).
LPSTR WINAPI lstrcpy(LPSTR dest, LPCSTR src);
LPSTR WINAPI lstrcat(LPSTR dest, LPCSTR src);
int16_t WINAPI lstrlen(LPCSTR s);
int16_t WINAPI lstrcmp(LPCSTR a, LPCSTR b);
int16_t WINAPI lstrcmpi(LPCSTR a, LPCSTR b);
LPSTR WINAPI AnsiUpper(LPSTR s);
LPSTR WINAPI AnsiLower(LPSTR s);
void WINAPI OemToAnsi(LPCSTR oem, LPSTR ansi);
void WINAPI AnsiToOem(LPCSTR ansi, LPSTR oem);

// wsprintf takes its buffer as an array, so that it never writes past it: at most size - 1
// characters and a NUL. Conversions: %s %c %d %i %u %x %X %ld %li %lu %lx %lX, with flags
// '-', '0', '#', a width and a precision for %s. A call without an array (a C array or a
// std::array) does not compile. At most 1024 bytes are written, the NUL included, as in Windows.
int16_t WINAPI wvsprintf_bounded(LPSTR buffer, size_t size, LPCSTR format, va_list args);

template <size_t N>
int16_t wsprintf(char (&buffer)[N], LPCSTR format, ...)
{
    va_list args;
    va_start(args, format);
    int16_t n = wvsprintf_bounded(buffer, N, format, args);
    va_end(args);
    return n;
}

template <size_t N>
int16_t wsprintf(std::array<char, N>& buffer, LPCSTR format, ...)
{
    va_list args;
    va_start(args, format);
    int16_t n = wvsprintf_bounded(buffer.data(), N, format, args);
    va_end(args);
    return n;
}

// Global memory. Blocks of any size are one piece; handles are 16-bit.
#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_NOCOMPACT 0x0010
#define GMEM_NODISCARD 0x0020
#define GMEM_ZEROINIT 0x0040
#define GMEM_DDESHARE 0x2000
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)

HGLOBAL WINAPI GlobalAlloc(UINT flags, DWORD bytes);
HGLOBAL WINAPI GlobalFree(HGLOBAL block);
void* WINAPI GlobalLock(HGLOBAL block);
BOOL WINAPI GlobalUnlock(HGLOBAL block);
DWORD WINAPI GlobalSize(HGLOBAL block);
// The step between the selectors of consecutive 64 KB pieces of a huge block; in our flat
// memory a huge pointer is a plain pointer, so the step is one 64 KB piece.
#define __AHINCR 0x10000UL

// Files.
#define OF_READ 0x0000
#define OF_WRITE 0x0001
#define OF_READWRITE 0x0002
#define OF_SHARE_EXCLUSIVE 0x0010
#define OF_SHARE_DENY_WRITE 0x0020
#define OF_PARSE 0x0100
#define OF_DELETE 0x0200
#define OF_CREATE 0x1000
#define OF_EXIST 0x4000
#define HFILE_ERROR ((HFILE)-1)
#define OFS_MAXPATHNAME 128

typedef struct tagOFSTRUCT {
    BYTE cBytes;
    BYTE fFixedDisk;
    UINT nErrCode;
    BYTE reserved[4];
    char szPathName[OFS_MAXPATHNAME];
} OFSTRUCT, *LPOFSTRUCT;

HFILE WINAPI OpenFile(LPCSTR path, OFSTRUCT* info, UINT mode);
UINT WINAPI _lread(HFILE file, void* buffer, UINT bytes);
UINT WINAPI _lwrite(HFILE file, const void* buffer, UINT bytes);
LONG WINAPI _llseek(HFILE file, LONG offset, int16_t origin);
HFILE WINAPI _lclose(HFILE file);
// Renames a file within the file system; our addition for writes that must replace a file whole.
BOOL WINAPI MoveFileReplace(LPCSTR from, LPCSTR to);
BOOL WINAPI DeleteFileByName(LPCSTR path);

// The Windows directory: its path without a trailing separator. Returns the length copied, or
// the size needed when the buffer is too small.
UINT WINAPI GetWindowsDirectory(LPSTR buffer, UINT size);

// Module, instance and procedure instances.
FARPROC WINAPI MakeProcInstance(FARPROC proc, HINSTANCE instance);
void WINAPI FreeProcInstance(FARPROC proc);
FARPROC WINAPI GetProcAddress(HMODULE module, LPCSTR name);
HMODULE WINAPI GetModuleHandle(LPCSTR name);

// Resources (the module's, found by type and name or number).
#define RT_CURSOR MAKEINTRESOURCE(1)
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_STRING MAKEINTRESOURCE(6)

int16_t WINAPI LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int16_t size);

// The clock: milliseconds since the platform started, wrapping at 2^32.
DWORD WINAPI GetTickCount(void);
DWORD WINAPI GetCurrentTime(void);
