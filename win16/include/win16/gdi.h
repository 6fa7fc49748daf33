// GDI: device contexts, drawing objects, text, bitmaps, device-independent bitmaps, palettes,
// mapping modes, device capabilities and driver escapes.
#pragma once

#include "win16/types.h"

// Device capabilities.
#define DRIVERVERSION 0
#define TECHNOLOGY 2
#define HORZSIZE 4
#define VERTSIZE 6
#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define PLANES 14
#define NUMBRUSHES 16
#define NUMPENS 18
#define NUMFONTS 22
#define NUMCOLORS 24
#define RASTERCAPS 38
#define LOGPIXELSX 88
#define LOGPIXELSY 90
#define SIZEPALETTE 104
#define NUMRESERVED 106
#define COLORRES 108

// These are bits of the word that GetDeviceCaps returns for RASTERCAPS, not indices: a caller
// masks that word, as in GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE. SIZEPALETTE, NUMRESERVED and
// COLORRES have a meaning only when RC_PALETTE is set.
#define RC_BITBLT 0x0001
#define RC_BANDING 0x0002
#define RC_SCALING 0x0004
#define RC_BITMAP64 0x0008
#define RC_DI_BITMAP 0x0080
#define RC_PALETTE 0x0100
#define RC_DIBTODEV 0x0200
#define RC_BIGFONT 0x0400
#define RC_STRETCHBLT 0x0800

// Colour depth is BITSPIXEL times PLANES: 8 bits in 1 plane and 1 bit in 8 planes both give 8 bits
// a pixel. The signed 16-bit result cannot hold 65536, so take a depth of 16 bits from these two
// and not from NUMCOLORS.
int16_t WINAPI GetDeviceCaps(HDC dc, int16_t index);

// Stock objects and drawing objects.
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define DEFAULT_PALETTE 15
#define SYSTEM_FIXED_FONT 16

#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
#define PS_INSIDEFRAME 6

HGDIOBJ WINAPI GetStockObject(int16_t index);
HBRUSH WINAPI CreateSolidBrush(COLORREF color);
HPEN WINAPI CreatePen(int16_t style, int16_t width, COLORREF color);
// For a pen, brush, font or bitmap the result is the object of that kind selected before. Keep it
// and select it back before deleting your own object, which must not be deleted while a device
// context uses it.
HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ object);
BOOL WINAPI DeleteObject(HGDIOBJ object);
int16_t WINAPI GetObject(HGDIOBJ object, int16_t size, void* buffer);

// Shapes.
int16_t WINAPI FillRect(HDC dc, const RECT* rect, HBRUSH brush);
int16_t WINAPI FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
void WINAPI InvertRect(HDC dc, const RECT* rect);
BOOL WINAPI Rectangle(HDC dc, int16_t left, int16_t top, int16_t right, int16_t bottom);
BOOL WINAPI RoundRect(HDC dc, int16_t left, int16_t top, int16_t right, int16_t bottom,
                      int16_t ellipseWidth, int16_t ellipseHeight);
BOOL WINAPI Ellipse(HDC dc, int16_t left, int16_t top, int16_t right, int16_t bottom);
// The earlier position comes back packed, x in the low word and y in the high word. Cast each half
// to int16_t: an x of -5 is stored as 0xFFFB and would otherwise read as 65531.
DWORD WINAPI MoveTo(HDC dc, int16_t x, int16_t y);
BOOL WINAPI LineTo(HDC dc, int16_t x, int16_t y);
COLORREF WINAPI SetPixel(HDC dc, int16_t x, int16_t y, COLORREF color);
COLORREF WINAPI GetPixel(HDC dc, int16_t x, int16_t y);
BOOL WINAPI PatBlt(HDC dc, int16_t x, int16_t y, int16_t width, int16_t height, DWORD rop);
// Our addition: a rectangle of dots, one pixel on, one off, as focus rectangles are drawn.
void WINAPI DrawFocusRect(HDC dc, const RECT* rect);

// Text.
#define LF_FACESIZE 32
#define FW_NORMAL 400
#define FW_BOLD 700
#define ANSI_CHARSET 0
#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_DONTCARE 0x00
#define FF_SWISS 0x20

typedef struct tagLOGFONT {
    // A positive height asks for the cell height, a negative one for the character height without
    // internal leading, 0 for the default. A 10-point font at 96 dots per inch is -(10 * 96 / 72),
    // about -13.
    int16_t lfHeight;
    int16_t lfWidth;
    int16_t lfEscapement;
    int16_t lfOrientation;
    int16_t lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    char lfFaceName[LF_FACESIZE];
} LOGFONT, *LPLOGFONT;

typedef struct tagTEXTMETRIC {
    int16_t tmHeight;
    int16_t tmAscent;
    int16_t tmDescent;
    int16_t tmInternalLeading;
    int16_t tmExternalLeading;
    int16_t tmAveCharWidth;
    int16_t tmMaxCharWidth;
    int16_t tmWeight;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmFirstChar;
    BYTE tmLastChar;
    BYTE tmDefaultChar;
    BYTE tmBreakChar;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
    int16_t tmOverhang;
    int16_t tmDigitizedAspectX;
    int16_t tmDigitizedAspectY;
} TEXTMETRIC, *LPTEXTMETRIC;

HFONT WINAPI CreateFont(int16_t height, int16_t width, int16_t escapement, int16_t orientation,
                        int16_t weight, BYTE italic, BYTE underline, BYTE strikeOut, BYTE charSet,
                        BYTE outPrecision, BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily,
                        LPCSTR faceName);
HFONT WINAPI CreateFontIndirect(const LOGFONT* font);
BOOL WINAPI GetTextMetrics(HDC dc, TEXTMETRIC* metrics);
// The width is in the low word and the height in the high word, so a text 40 wide and 16 high
// gives 0x00100028.
DWORD WINAPI GetTextExtent(HDC dc, LPCSTR text, int16_t count);
BOOL WINAPI TextOut(HDC dc, int16_t x, int16_t y, LPCSTR text, int16_t count);
int16_t WINAPI DrawText(HDC dc, LPCSTR text, int16_t count, RECT* rect, UINT format);
COLORREF WINAPI SetTextColor(HDC dc, COLORREF color);
COLORREF WINAPI GetTextColor(HDC dc);
COLORREF WINAPI SetBkColor(HDC dc, COLORREF color);
COLORREF WINAPI GetBkColor(HDC dc);
int16_t WINAPI SetBkMode(HDC dc, int16_t mode);
int16_t WINAPI GetBkMode(HDC dc);
UINT WINAPI SetTextAlign(HDC dc, UINT align);

#define TRANSPARENT 1
#define OPAQUE 2

// One value of each direction is combined with the others. TA_CENTER (6) contains the bit of
// TA_RIGHT (2), so test the horizontal part as a whole, (align & TA_CENTER) == TA_RIGHT, and not
// by the single bit.
#define TA_NOUPDATECP 0
#define TA_UPDATECP 1
#define TA_LEFT 0
#define TA_RIGHT 2
#define TA_CENTER 6
#define TA_TOP 0
#define TA_BOTTOM 8
#define TA_BASELINE 24

#define DT_TOP 0x0000
#define DT_LEFT 0x0000
#define DT_CENTER 0x0001
#define DT_RIGHT 0x0002
#define DT_VCENTER 0x0004
#define DT_BOTTOM 0x0008
#define DT_WORDBREAK 0x0010
#define DT_SINGLELINE 0x0020
#define DT_EXPANDTABS 0x0040
#define DT_TABSTOP 0x0080
#define DT_NOCLIP 0x0100
#define DT_EXTERNALLEADING 0x0200
#define DT_CALCRECT 0x0400
#define DT_NOPREFIX 0x0800

// Device contexts, bitmaps and mapping modes.
HDC WINAPI CreateCompatibleDC(HDC dc);
BOOL WINAPI DeleteDC(HDC dc);
int16_t WINAPI SaveDC(HDC dc);
BOOL WINAPI RestoreDC(HDC dc, int16_t saved);
HBITMAP WINAPI CreateCompatibleBitmap(HDC dc, int16_t width, int16_t height);
HBITMAP WINAPI CreateBitmap(int16_t width, int16_t height, UINT planes, UINT bitsPerPixel,
                            const void* bits);
HBITMAP WINAPI LoadBitmap(HINSTANCE instance, LPCSTR name);
BOOL WINAPI BitBlt(HDC dest, int16_t x, int16_t y, int16_t width, int16_t height, HDC src,
                   int16_t srcX, int16_t srcY, DWORD rop);
BOOL WINAPI StretchBlt(HDC dest, int16_t x, int16_t y, int16_t width, int16_t height, HDC src,
                       int16_t srcX, int16_t srcY, int16_t srcWidth, int16_t srcHeight, DWORD rop);

// Bits 16 to 23 are a truth table over pattern 0xF0, source 0xCC and destination 0xAA. SRCAND is
// 0xCC & 0xAA = 0x88, SRCPAINT 0xCC | 0xAA = 0xEE, and PATINVERT 0xF0 ^ 0xAA = 0x5A. PatBlt has no
// source, so it takes the codes that do not depend on 0xCC, such as PATCOPY.
#define SRCCOPY 0x00CC0020UL
#define SRCPAINT 0x00EE0086UL
#define SRCAND 0x008800C6UL
#define SRCINVERT 0x00660046UL
#define NOTSRCCOPY 0x00330008UL
#define PATCOPY 0x00F00021UL
#define PATINVERT 0x005A0049UL
#define DSTINVERT 0x00550009UL
#define BLACKNESS 0x00000042UL
#define WHITENESS 0x00FF0062UL

#define MM_TEXT 1
#define MM_LOMETRIC 2
#define MM_HIMETRIC 3
#define MM_LOENGLISH 4
#define MM_HIENGLISH 5
#define MM_TWIPS 6
#define MM_ISOTROPIC 7
#define MM_ANISOTROPIC 8

int16_t WINAPI SetMapMode(HDC dc, int16_t mode);
int16_t WINAPI GetMapMode(HDC dc);
BOOL WINAPI DPtoLP(HDC dc, POINT* points, int16_t count);
BOOL WINAPI LPtoDP(HDC dc, POINT* points, int16_t count);
// A device coordinate is (logical - window origin) * viewport extent / window extent + viewport
// origin. With origins 10 and 5 and extents 100 and 200, logical 30 becomes (30 - 10) * 200 / 100
// + 5 = 45. The extents count only in MM_ISOTROPIC and MM_ANISOTROPIC.
DWORD WINAPI SetWindowOrg(HDC dc, int16_t x, int16_t y);
DWORD WINAPI SetWindowExt(HDC dc, int16_t x, int16_t y);
DWORD WINAPI SetViewportOrg(HDC dc, int16_t x, int16_t y);
DWORD WINAPI SetViewportExt(HDC dc, int16_t x, int16_t y);

typedef struct tagBITMAP {
    int16_t bmType;
    int16_t bmWidth;
    int16_t bmHeight;
    int16_t bmWidthBytes;
    BYTE bmPlanes;
    BYTE bmBitsPixel;
    void* bmBits;
} BITMAP, *LPBITMAP;

// Device-independent bitmaps, laid out as in a Windows bitmap file.
#define BI_RGB 0L
#define BI_RLE8 1L
#define BI_RLE4 2L
#define DIB_RGB_COLORS 0
#define DIB_PAL_COLORS 1

typedef struct tagRGBQUAD {
    // Blue comes first here, while PALETTEENTRY and COLORREF start with red, so a colour table
    // must be converted field by field and not copied as bytes.
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
} RGBQUAD;

typedef struct tagBITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    // A positive height means that the bottom row is stored first. Uncompressed rows are padded to
    // 4 bytes: 10 pixels of 24 bits are 240 bits, which round up to 256 bits or 32 bytes.
    LONG biHeight;
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
} BITMAPINFOHEADER, *LPBITMAPINFOHEADER;

typedef struct tagBITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    // Declared with one entry but followed in memory by the whole table, so sizeof(BITMAPINFO) is
    // not the size to allocate: 256 colours need 40 + 256 * 4 = 1064 bytes.
    RGBQUAD bmiColors[1];
} BITMAPINFO, *LPBITMAPINFO;

#pragma pack(push, 2)
// With natural alignment bfSize would move from offset 2 to 4 and the record would grow to 16
// bytes; packing to 2 keeps the 14 bytes of the file.
typedef struct tagBITMAPFILEHEADER {
    WORD bfType;
    DWORD bfSize;
    WORD bfReserved1;
    WORD bfReserved2;
    DWORD bfOffBits;
} BITMAPFILEHEADER, *LPBITMAPFILEHEADER;
#pragma pack(pop)

static_assert(sizeof(BITMAPINFOHEADER) == 40, "BITMAPINFOHEADER is 40 bytes in a file");
static_assert(sizeof(BITMAPFILEHEADER) == 14, "BITMAPFILEHEADER is 14 bytes in a file");

int16_t WINAPI SetDIBitsToDevice(HDC dc, int16_t destX, int16_t destY, int16_t width,
                                 int16_t height, int16_t srcX, int16_t srcY, UINT startScan,
                                 UINT scanLines, const void* bits, const BITMAPINFO* info,
                                 UINT colorUse);

// Palettes.
#define PC_RESERVED 0x01
#define PC_EXPLICIT 0x02
#define PC_NOCOLLAPSE 0x04
#define SYSPAL_STATIC 1
#define SYSPAL_NOSTATIC 2

typedef struct tagPALETTEENTRY {
    BYTE peRed;
    BYTE peGreen;
    BYTE peBlue;
    BYTE peFlags;
} PALETTEENTRY, *LPPALETTEENTRY;

typedef struct tagLOGPALETTE {
    WORD palVersion;
    WORD palNumEntries;
    // The first of palNumEntries entries. A palette of 256 takes 4 + 256 * 4 = 1028 bytes.
    PALETTEENTRY palPalEntry[1];
} LOGPALETTE, *LPLOGPALETTE;

HPALETTE WINAPI CreatePalette(const LOGPALETTE* palette);
HPALETTE WINAPI SelectPalette(HDC dc, HPALETTE palette, BOOL background);
// Selecting a palette does not yet map its colours to the device; this call does, so it follows
// SelectPalette and comes before drawing.
UINT WINAPI RealizePalette(HDC dc);
BOOL WINAPI UnrealizeObject(HGDIOBJ object);
UINT WINAPI GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries);
UINT WINAPI GetSystemPaletteEntries(HDC dc, UINT start, UINT count, PALETTEENTRY* entries);
UINT WINAPI GetNearestPaletteIndex(HPALETTE palette, COLORREF color);
COLORREF WINAPI GetNearestColor(HDC dc, COLORREF color);

// Driver escapes.
#define SETCOLORTABLE 4
#define QUERYESCSUPPORT 8

// The record of SETCOLORTABLE: an entry index (or 0xFFFF to start, 0xFFFE to restore the
// driver's own colours) and its colour, 6 bytes without padding.
#pragma pack(push, 2)
typedef struct tagCOLORTABLE_STRUCT {
    WORD Index;
    DWORD rgb;
} COLORTABLE_STRUCT;
#pragma pack(pop)
static_assert(sizeof(COLORTABLE_STRUCT) == 6, "the escape's record has no padding");

// By the usual contract a positive result is success, 0 means the driver lacks the escape and a
// negative one is an error. Ask with QUERYESCSUPPORT first, giving the escape's number as input.
int16_t WINAPI Escape(HDC dc, int16_t escape, int16_t inputSize, const void* input, void* output);
