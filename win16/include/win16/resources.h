// How a module describes its resources to the platform, as an .RC file would: a table of
// entries found by type and by number or name. See module.h for what a module defines.
#pragma once

#include "win16/types.h"

// One control of a dialog template; positions and sizes in dialog units.
typedef struct tagDLGITEMDATA {
    LPCSTR className;  // "BUTTON", "STATIC", "EDIT", "LISTBOX", "SCROLLBAR" or a registered class
    LPCSTR text;       // window text, or for SS_ICON the icon's name ("#100" or a name)
    UINT id;
    DWORD style;
    int16_t x, y, cx, cy;
} DLGITEMDATA;

typedef struct tagDLGTEMPLATEDATA {
    DWORD style;
    int16_t x, y, cx, cy;
    LPCSTR caption;
    LPCSTR className;   // null: the dialog class
    int16_t pointSize;  // with DS_SETFONT
    LPCSTR faceName;    // with DS_SETFONT
    const DLGITEMDATA* items;
    UINT itemCount;
} DLGTEMPLATEDATA;

// An icon or cursor: 32 x 32 pixels, 0xAARRGGBB; alpha 0 is transparent. Cursors also have a
// hot spot.
typedef struct tagICONDATA {
    int16_t width, height;
    int16_t hotX, hotY;
    const uint32_t* pixels;
} ICONDATA;

// data points at: RT_STRING a NUL-terminated text; RT_DIALOG a DLGTEMPLATEDATA; RT_BITMAP the
// bytes of a Windows bitmap file (size bytes); RT_ICON and RT_CURSOR an ICONDATA.
typedef struct tagRESOURCEENTRY {
    LPCSTR type;
    LPCSTR name;
    const void* data;
    DWORD size;
} RESOURCEENTRY;

// The module's name and description are what its module definition gives (NAME and
// DESCRIPTION); a screen saver's description is "SCRNSAVE :" followed by the name it is listed
// by. A module without one leaves it null.
typedef struct tagMODULERESOURCES {
    LPCSTR moduleName;
    const RESOURCEENTRY* entries;
    UINT count;
    LPCSTR description = nullptr;
} MODULERESOURCES;
