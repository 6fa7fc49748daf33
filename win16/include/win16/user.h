// USER: windows, classes, messages, painting, timers, input, cursor, hooks, dialogs, controls,
// message boxes, menus, directory listing, help and system parameters.
#pragma once

#include "win16/gdi.h"
#include "win16/messages.h"
#include "win16/resources.h"
#include "win16/styles.h"
#include "win16/types.h"

typedef struct tagWNDCLASS {
    UINT style;
    WNDPROC lpfnWndProc;
    int16_t cbClsExtra;
    int16_t cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    // The 1 is added because COLOR_SCROLLBAR is 0, which would look like no brush at all.
    // COLOR_WINDOW is therefore written as 6.
    HBRUSH hbrBackground;  // a brush, or a system colour index + 1
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
} WNDCLASS, *LPWNDCLASS;

// WM_CREATE and WM_NCCREATE carry a far pointer to this record in lParam.
typedef struct tagCREATESTRUCT {
    // The param given to CreateWindowEx. The record itself is reached with
    // LParamToPtr<CREATESTRUCT*>(lParam), since a native pointer does not fit the 32-bit lParam.
    void* lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    // Size and position stand in the reverse order of the CreateWindow arguments, so name the
    // fields rather than filling them by position.
    int16_t cy;
    int16_t cx;
    int16_t y;
    int16_t x;
    LONG style;
    LPCSTR lpszName;
    LPCSTR lpszClass;
    DWORD dwExStyle;
} CREATESTRUCT, *LPCREATESTRUCT;

typedef struct tagPAINTSTRUCT {
    // BeginPaint fills this record and EndPaint needs the same one back. Draw with this hdc, and
    // limit the work to rcPaint, which is in client coordinates.
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[16];
} PAINTSTRUCT, *LPPAINTSTRUCT;

// WM_GETMINMAXINFO carries a far pointer to this record.
typedef struct tagMINMAXINFO {
    // The receiver changes the limits in place. They measure the whole window with its frame, not
    // the client area.
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
} MINMAXINFO, *LPMINMAXINFO;

// WM_WINDOWPOSCHANGING and WM_WINDOWPOSCHANGED carry a far pointer to this record.
typedef struct tagWINDOWPOS {
    HWND hwnd;
    HWND hwndInsertAfter;
    int16_t x;
    int16_t y;
    int16_t cx;
    int16_t cy;
    // SWP_ bits that say which fields to ignore: with SWP_NOMOVE x and y have no meaning, with
    // SWP_NOSIZE cx and cy. A handler of WM_WINDOWPOSCHANGING that changes a field must also clear
    // its bit for the change to count.
    UINT flags;
} WINDOWPOS, *LPWINDOWPOS;

// Classes and windows.
ATOM WINAPI RegisterClass(const WNDCLASS* wndClass);
BOOL WINAPI UnregisterClass(LPCSTR className, HINSTANCE instance);
BOOL WINAPI GetClassInfo(HINSTANCE instance, LPCSTR className, WNDCLASS* wndClass);
int16_t WINAPI GetClassName(HWND window, LPSTR buffer, int16_t size);
// menuOrId is a menu handle for a top-level window but the control's number for a child window;
// both are 16 bits wide, so the style decides which is meant.
HWND WINAPI CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR title, DWORD style, int16_t x,
                           int16_t y, int16_t cx, int16_t cy, HWND parent, HMENU menuOrId,
                           HINSTANCE instance, void* param);
HWND WINAPI CreateWindow(LPCSTR className, LPCSTR title, DWORD style, int16_t x, int16_t y,
                         int16_t cx, int16_t cy, HWND parent, HMENU menuOrId, HINSTANCE instance,
                         void* param);
BOOL WINAPI DestroyWindow(HWND window);
BOOL WINAPI IsWindow(HWND window);
BOOL WINAPI IsWindowVisible(HWND window);
BOOL WINAPI IsWindowEnabled(HWND window);
BOOL WINAPI IsChild(HWND parent, HWND window);
HWND WINAPI GetParent(HWND window);
HWND WINAPI GetWindow(HWND window, UINT relation);
HWND WINAPI GetDesktopWindow(void);
HWND WINAPI GetTopWindow(HWND window);
HWND WINAPI FindWindow(LPCSTR className, LPCSTR title);
// Passes a message on to the procedure that a subclassed window had before. Take that address from
// GetWindowProc, not from GWL_WNDPROC; calling the current procedure again would recurse.
LRESULT WINAPI CallWindowProc(WNDPROC proc, HWND window, UINT message, WPARAM wParam,
                              LPARAM lParam);
LRESULT WINAPI DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The cast makes this -32768, equal to the int16_t that a caller passes. Without it the constant
// would be 32768 and no int16_t argument could match it.
#define CW_USEDEFAULT ((int16_t)0x8000)
#define HWND_DESKTOP ((HWND)0)
#define HWND_BROADCAST ((HWND)0xFFFF)
#define HWND_TOP ((HWND)0)
#define HWND_BOTTOM ((HWND)1)
// As HWND is an unsigned 16-bit number, this is 0xFFFF, the same value as HWND_BROADCAST, and
// HWND_NOTOPMOST is 0xFFFE. The argument tells them apart: insertAfter of SetWindowPos here, the
// target of a message there.
#define HWND_TOPMOST ((HWND)-1)
#define HWND_NOTOPMOST ((HWND)-2)

#define GW_HWNDFIRST 0
#define GW_HWNDLAST 1
#define GW_HWNDNEXT 2
#define GW_HWNDPREV 3
#define GW_OWNER 4
#define GW_CHILD 5

BOOL WINAPI ShowWindow(HWND window, int16_t command);
BOOL WINAPI SetWindowPos(HWND window, HWND insertAfter, int16_t x, int16_t y, int16_t cx,
                         int16_t cy, UINT flags);
BOOL WINAPI MoveWindow(HWND window, int16_t x, int16_t y, int16_t cx, int16_t cy, BOOL repaint);
BOOL WINAPI BringWindowToTop(HWND window);
void WINAPI GetWindowRect(HWND window, RECT* rect);
void WINAPI GetClientRect(HWND window, RECT* rect);
void WINAPI ClientToScreen(HWND window, POINT* point);
void WINAPI ScreenToClient(HWND window, POINT* point);
HWND WINAPI WindowFromPoint(POINT point);
// Turns a wanted client rectangle into the window rectangle around it, in place. A rectangle that
// starts at 0, 0 usually ends with negative left and top, so size the window by right - left and
// bottom - top.
void WINAPI AdjustWindowRect(RECT* rect, DWORD style, BOOL menu);
void WINAPI AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle);

#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA 8
#define SW_RESTORE 9

#define SWP_NOSIZE 0x0001
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOREDRAW 0x0008
#define SWP_NOACTIVATE 0x0010
#define SWP_FRAMECHANGED 0x0020
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080
#define SWP_NOCOPYBITS 0x0100
#define SWP_NOOWNERZORDER 0x0200

LONG WINAPI GetWindowLong(HWND window, int16_t index);
// The value has 32 bits, too few for a native pointer on a 64-bit system. Keep a pointer
// elsewhere, or store the far pointer that PtrToLParam gives.
LONG WINAPI SetWindowLong(HWND window, int16_t index, LONG value);
WORD WINAPI GetWindowWord(HWND window, int16_t index);
WORD WINAPI SetWindowWord(HWND window, int16_t index, WORD value);
// Our addition: the window procedure of a window, as a native address (GWL_WNDPROC cannot hold
// one in 32 bits).
WNDPROC WINAPI GetWindowProc(HWND window);
WNDPROC WINAPI SetWindowProc(HWND window, WNDPROC proc);

// Negative indices name the system's own fields; indices from 0 are byte offsets into the
// cbWndExtra bytes of the window.
#define GWL_WNDPROC (-4)
#define GWW_HINSTANCE (-6)
#define GWW_HWNDPARENT (-8)
#define GWW_ID (-12)
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)
// A dialog procedure returns a 16-bit BOOL, so a message that needs a full LRESULT leaves it in
// this slot and returns TRUE. The three slots are 4 bytes each, at 0, 4 and 8; a dialog class with
// extra bytes of its own puts them from DLGWINDOWEXTRA on.
#define DWL_MSGRESULT 0
#define DWL_DLGPROC 4
#define DWL_USER 8
#define DLGWINDOWEXTRA 30

void WINAPI SetWindowText(HWND window, LPCSTR text);
int16_t WINAPI GetWindowText(HWND window, LPSTR buffer, int16_t size);
// The length leaves out the terminator, while the size given to GetWindowText includes it, so a
// buffer needs this length + 1.
int16_t WINAPI GetWindowTextLength(HWND window);

// Messages and the queue.
BOOL WINAPI PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Runs the window procedure and returns its result, whereas PostMessage returns before the message
// is handled. A pointer to a local variable may therefore travel in a sent message but not in a
// posted one.
LRESULT WINAPI SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Returns 0 for WM_QUIT, which ends the usual loop. 0 for both first and last means no filter.
BOOL WINAPI GetMessage(MSG* msg, HWND window, UINT first, UINT last);
BOOL WINAPI PeekMessage(MSG* msg, HWND window, UINT first, UINT last, UINT flags);
void WINAPI WaitMessage(void);
BOOL WINAPI TranslateMessage(const MSG* msg);
LONG WINAPI DispatchMessage(const MSG* msg);
void WINAPI PostQuitMessage(int16_t exitCode);
UINT WINAPI RegisterWindowMessage(LPCSTR name);
BOOL WINAPI InSendMessage(void);
DWORD WINAPI GetMessagePos(void);
LONG WINAPI GetMessageTime(void);

#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001
#define PM_NOYIELD 0x0002

// Painting.
HDC WINAPI BeginPaint(HWND window, PAINTSTRUCT* paint);
// Each BeginPaint needs its EndPaint. BeginPaint also validates the update region; a WM_PAINT
// handler that neither calls it nor validates the area gets the message again and again.
void WINAPI EndPaint(HWND window, const PAINTSTRUCT* paint);
// Marks an area, or the whole client area for a null rect, without painting it. UpdateWindow after
// it paints at once instead of waiting for the queue to empty.
void WINAPI InvalidateRect(HWND window, const RECT* rect, BOOL erase);
void WINAPI ValidateRect(HWND window, const RECT* rect);
BOOL WINAPI GetUpdateRect(HWND window, RECT* rect, BOOL erase);
void WINAPI UpdateWindow(HWND window);
HDC WINAPI GetDC(HWND window);
HDC WINAPI GetWindowDC(HWND window);
int16_t WINAPI ReleaseDC(HWND window, HDC dc);

// Timers.
UINT WINAPI SetTimer(HWND window, UINT id, UINT milliseconds, TIMERPROC proc);
BOOL WINAPI KillTimer(HWND window, UINT id);

// Focus, activation, keyboard and mouse.
HWND WINAPI SetFocus(HWND window);
HWND WINAPI GetFocus(void);
HWND WINAPI GetActiveWindow(void);
HWND WINAPI SetActiveWindow(HWND window);
BOOL WINAPI EnableWindow(HWND window, BOOL enable);
HWND WINAPI SetCapture(HWND window);
void WINAPI ReleaseCapture(void);
HWND WINAPI GetCapture(void);
UINT WINAPI GetDoubleClickTime(void);
// The top bit means that the key is down, so the signed result is then negative: test
// GetKeyState(VK_SHIFT) < 0. The low bit is the toggle state. This call reflects the messages read
// so far, GetAsyncKeyState the key at this moment.
int16_t WINAPI GetKeyState(int16_t virtualKey);
int16_t WINAPI GetAsyncKeyState(int16_t virtualKey);
void WINAPI MessageBeep(UINT type);

#define VK_LBUTTON 0x01
#define VK_RBUTTON 0x02
#define VK_CANCEL 0x03
#define VK_MBUTTON 0x04
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_CLEAR 0x0C
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_PAUSE 0x13
#define VK_CAPITAL 0x14
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_SELECT 0x29
#define VK_PRINT 0x2A
#define VK_EXECUTE 0x2B
#define VK_SNAPSHOT 0x2C
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
#define VK_HELP 0x2F
// The other digits of the keypad follow in order, so 5 is VK_NUMPAD0 + 5 = 0x65. Letters and the
// upper digits have no names here because their codes are their ASCII capitals and digits.
#define VK_NUMPAD0 0x60
#define VK_MULTIPLY 0x6A
#define VK_ADD 0x6B
#define VK_SEPARATOR 0x6C
#define VK_SUBTRACT 0x6D
#define VK_DECIMAL 0x6E
#define VK_DIVIDE 0x6F
#define VK_F1 0x70
#define VK_F2 0x71
#define VK_F3 0x72
#define VK_F4 0x73
#define VK_F5 0x74
#define VK_F6 0x75
#define VK_F7 0x76
#define VK_F8 0x77
#define VK_F9 0x78
#define VK_F10 0x79
#define VK_F11 0x7A
#define VK_F12 0x7B
#define VK_NUMLOCK 0x90
#define VK_SCROLL 0x91

// Cursor and icons.
HCURSOR WINAPI SetCursor(HCURSOR cursor);
HCURSOR WINAPI GetCursor(void);
void WINAPI GetCursorPos(POINT* point);
void WINAPI SetCursorPos(int16_t x, int16_t y);
// Works on a counter and not on a switch: the cursor is visible while the count is 0 or more, so
// each hiding call needs one showing call.
int16_t WINAPI ShowCursor(BOOL show);
HCURSOR WINAPI LoadCursor(HINSTANCE instance, LPCSTR name);
HICON WINAPI LoadIcon(HINSTANCE instance, LPCSTR name);
BOOL WINAPI DrawIcon(HDC dc, int16_t x, int16_t y, HICON icon);
BOOL WINAPI DestroyIcon(HICON icon);
BOOL WINAPI DestroyCursor(HCURSOR cursor);

// A number carried as a pointer, which must not be read as a string; 32512 is below 0x10000, so
// IS_INTRESOURCE recognises it. Icons may repeat the same numbers because resources are looked up
// by type first.
#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)
#define IDC_CROSS MAKEINTRESOURCE(32515)
#define IDC_UPARROW MAKEINTRESOURCE(32516)
#define IDI_APPLICATION MAKEINTRESOURCE(32512)
#define IDI_HAND MAKEINTRESOURCE(32513)
#define IDI_QUESTION MAKEINTRESOURCE(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCE(32515)
#define IDI_ASTERISK MAKEINTRESOURCE(32516)

// Hooks.
#define WH_MSGFILTER (-1)
#define MSGF_DIALOGBOX 0
#define MSGF_MESSAGEBOX 1
#define MSGF_MENU 2
#define MSGF_SCROLLBAR 5
#define MSGF_NEXTWINDOW 6
#define HC_ACTION 0

HHOOK WINAPI SetWindowsHook(int16_t hookId, HOOKPROC proc);
BOOL WINAPI UnhookWindowsHook(int16_t hookId, HOOKPROC proc);
// Hands the event to the next procedure of the chain, found through nextHook. A hook procedure
// calls it for a negative code without handling the event itself.
DWORD WINAPI DefHookProc(int16_t code, WPARAM wParam, LPARAM lParam, HHOOK* nextHook);
BOOL WINAPI CallMsgFilter(MSG* msg, int16_t code);

// System metrics and colours.
int16_t WINAPI GetSystemMetrics(int16_t index);
DWORD WINAPI GetSysColor(int16_t index);
// Our addition: a stock brush of a system colour, which the caller must not delete.
HBRUSH WINAPI GetSysColorBrush(int16_t index);

#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CXVSCROLL 2
#define SM_CYHSCROLL 3
#define SM_CYCAPTION 4
#define SM_CXBORDER 5
#define SM_CYBORDER 6
#define SM_CXDLGFRAME 7
#define SM_CYDLGFRAME 8
#define SM_CXICON 11
#define SM_CYICON 12
#define SM_CXCURSOR 13
#define SM_CYCURSOR 14
#define SM_CYMENU 15
#define SM_CXFULLSCREEN 16
#define SM_CYFULLSCREEN 17
#define SM_CYVSCROLL 20
#define SM_CXHSCROLL 21
#define SM_CXFRAME 32
#define SM_CYFRAME 33
#define SM_CXDOUBLECLK 36
#define SM_CYDOUBLECLK 37
#define SM_PENWINDOWS 41

#define COLOR_SCROLLBAR 0
#define COLOR_BACKGROUND 1
#define COLOR_ACTIVECAPTION 2
#define COLOR_INACTIVECAPTION 3
#define COLOR_MENU 4
#define COLOR_WINDOW 5
#define COLOR_WINDOWFRAME 6
#define COLOR_MENUTEXT 7
#define COLOR_WINDOWTEXT 8
#define COLOR_CAPTIONTEXT 9
#define COLOR_ACTIVEBORDER 10
#define COLOR_INACTIVEBORDER 11
#define COLOR_APPWORKSPACE 12
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNFACE 15
#define COLOR_BTNSHADOW 16
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18
#define COLOR_INACTIVECAPTIONTEXT 19
#define COLOR_BTNHIGHLIGHT 20

// Rectangles.
void WINAPI SetRect(RECT* rect, int16_t left, int16_t top, int16_t right, int16_t bottom);
void WINAPI SetRectEmpty(RECT* rect);
void WINAPI CopyRect(RECT* dest, const RECT* src);
void WINAPI InflateRect(RECT* rect, int16_t dx, int16_t dy);
void WINAPI OffsetRect(RECT* rect, int16_t dx, int16_t dy);
BOOL WINAPI IntersectRect(RECT* dest, const RECT* a, const RECT* b);
BOOL WINAPI UnionRect(RECT* dest, const RECT* a, const RECT* b);
BOOL WINAPI IsRectEmpty(const RECT* rect);
BOOL WINAPI EqualRect(const RECT* a, const RECT* b);
// Left and top belong to the rectangle, right and bottom do not: in 0, 0, 10, 10 the point 9, 9 is
// inside and 10, 10 is outside.
BOOL WINAPI PtInRect(const RECT* rect, POINT point);

// Dialogs.
int16_t WINAPI DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc);
int16_t WINAPI DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc,
                              LPARAM initParam);
// Our additions: dialogs from a template given as data, and modeless dialogs.
int16_t WINAPI DialogBoxIndirectParam(HINSTANCE instance, const DLGTEMPLATEDATA* dialog, HWND owner,
                                      DLGPROC proc, LPARAM initParam);
// A modeless dialog returns at once and is closed with DestroyWindow, not EndDialog. The caller's
// message loop has to offer its messages to IsDialogMessage for Tab, Enter and Esc to work.
HWND WINAPI CreateDialog(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc);
HWND WINAPI CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc,
                              LPARAM initParam);
HWND WINAPI CreateDialogIndirectParam(HINSTANCE instance, const DLGTEMPLATEDATA* dialog, HWND owner,
                                      DLGPROC proc, LPARAM initParam);
void WINAPI EndDialog(HWND dialog, int16_t result);
LRESULT WINAPI DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// TRUE means that the message has been dealt with, so the loop must skip TranslateMessage and
// DispatchMessage for it.
BOOL WINAPI IsDialogMessage(HWND dialog, MSG* msg);
HWND WINAPI GetDlgItem(HWND dialog, int16_t id);
int16_t WINAPI GetDlgCtrlID(HWND window);
LRESULT WINAPI SendDlgItemMessage(HWND dialog, int16_t id, UINT message, WPARAM wParam,
                                  LPARAM lParam);
void WINAPI SetDlgItemText(HWND dialog, int16_t id, LPCSTR text);
int16_t WINAPI GetDlgItemText(HWND dialog, int16_t id, LPSTR buffer, int16_t size);
void WINAPI SetDlgItemInt(HWND dialog, int16_t id, UINT value, BOOL isSigned);
// A result of 0 may be a real 0 or a text that is no number; translated tells which. For a signed
// value cast the result to int16_t: -5 comes back as 65531.
UINT WINAPI GetDlgItemInt(HWND dialog, int16_t id, BOOL* translated, BOOL isSigned);
void WINAPI CheckDlgButton(HWND dialog, int16_t id, UINT check);
UINT WINAPI IsDlgButtonChecked(HWND dialog, int16_t id);
void WINAPI CheckRadioButton(HWND dialog, int16_t first, int16_t last, int16_t check);
HWND WINAPI GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND WINAPI GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
// Horizontal units are a quarter of the base width, vertical ones an eighth of the base height.
// With a base of 8 by 16 pixels, 50 by 14 units become 100 by 28 pixels.
void WINAPI MapDialogRect(HWND dialog, RECT* rect);
DWORD WINAPI GetDialogBaseUnits(void);

#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7

// Directory listing into a list box and a static control.
#define DDL_READWRITE 0x0000
#define DDL_READONLY 0x0001
#define DDL_HIDDEN 0x0002
#define DDL_SYSTEM 0x0004
#define DDL_DIRECTORY 0x0010
#define DDL_ARCHIVE 0x0020
#define DDL_POSTMSGS 0x2000
#define DDL_DRIVES 0x4000
#define DDL_EXCLUSIVE 0x8000

// pathSpec must be a writable buffer, not a literal, because the call may change its text.
int16_t WINAPI DlgDirList(HWND dialog, LPSTR pathSpec, int16_t listBoxId, int16_t staticId,
                          UINT fileType);
// The buffer of DlgDirSelect must hold DLGDIRSELECT_SIZE bytes: the longest name, a separator
// and the terminator. DlgDirSelectEx writes nothing and returns FALSE when the entry does not
// fit its size.
#define DLGDIRSELECT_SIZE 257
BOOL WINAPI DlgDirSelect(HWND dialog, LPSTR buffer, int16_t listBoxId);
BOOL WINAPI DlgDirSelectEx(HWND dialog, LPSTR buffer, int16_t size, int16_t listBoxId);

// Message boxes.
#define MB_OK 0x0000
// The low four bits hold one choice, not flags, and so do the icon bits: MB_ICONEXCLAMATION (0x30)
// includes both MB_ICONHAND and MB_ICONQUESTION. Compare after masking: 0x0134 is MB_YESNO, the
// exclamation icon and the second button as default.
#define MB_OKCANCEL 0x0001
#define MB_ABORTRETRYIGNORE 0x0002
#define MB_YESNOCANCEL 0x0003
#define MB_YESNO 0x0004
#define MB_RETRYCANCEL 0x0005
#define MB_ICONHAND 0x0010
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONQUESTION 0x0020
#define MB_ICONEXCLAMATION 0x0030
#define MB_ICONASTERISK 0x0040
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_DEFBUTTON1 0x0000
#define MB_DEFBUTTON2 0x0100
#define MB_DEFBUTTON3 0x0200
#define MB_TYPEMASK 0x000F
#define MB_ICONMASK 0x00F0
#define MB_DEFMASK 0x0F00
#define MB_APPLMODAL 0x0000
#define MB_SYSTEMMODAL 0x1000
#define MB_TASKMODAL 0x2000

int16_t WINAPI MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

// Menus: the system menu of a captioned window.
#define MF_BYCOMMAND 0x0000
// This and MF_BYCOMMAND are 0, so neither can be found with &; an item is enabled when MF_GRAYED
// and MF_DISABLED are both clear.
#define MF_ENABLED 0x0000
#define MF_GRAYED 0x0001
#define MF_DISABLED 0x0002
#define MF_BYPOSITION 0x0400
#define MF_SEPARATOR 0x0800

// In WM_SYSCOMMAND the low four bits of wParam are the system's own, so compare (wParam & 0xFFF0)
// with these values.
#define SC_SIZE 0xF000
#define SC_MOVE 0xF010
#define SC_MINIMIZE 0xF020
#define SC_MAXIMIZE 0xF030
#define SC_NEXTWINDOW 0xF040
#define SC_PREVWINDOW 0xF050
#define SC_CLOSE 0xF060
#define SC_VSCROLL 0xF070
#define SC_HSCROLL 0xF080
#define SC_MOUSEMENU 0xF090
#define SC_KEYMENU 0xF100
#define SC_ARRANGE 0xF110
#define SC_RESTORE 0xF120
#define SC_TASKLIST 0xF130
#define SC_SCREENSAVE 0xF140
#define SC_HOTKEY 0xF150

HMENU WINAPI GetSystemMenu(HWND window, BOOL revert);
BOOL WINAPI EnableMenuItem(HMENU menu, UINT item, UINT flags);
UINT WINAPI GetMenuState(HMENU menu, UINT item, UINT flags);

// Scroll bars of controls.
int16_t WINAPI SetScrollPos(HWND window, int16_t bar, int16_t pos, BOOL redraw);
int16_t WINAPI GetScrollPos(HWND window, int16_t bar);
void WINAPI SetScrollRange(HWND window, int16_t bar, int16_t min, int16_t max, BOOL redraw);
void WINAPI GetScrollRange(HWND window, int16_t bar, int16_t* min, int16_t* max);

// Help.
#define HELP_CONTEXT 0x0001
#define HELP_QUIT 0x0002
// The same number as HELP_CONTENTS, so WinHelp treats both alike. Besides these it accepts
// HELP_CONTEXT, HELP_QUIT and HELP_FORCEFILE, and returns FALSE for the other commands.
#define HELP_INDEX 0x0003
#define HELP_CONTENTS 0x0003
#define HELP_HELPONHELP 0x0004
#define HELP_SETINDEX 0x0005
#define HELP_SETCONTENTS 0x0005
#define HELP_CONTEXTPOPUP 0x0008
#define HELP_FORCEFILE 0x0009
#define HELP_KEY 0x0101
#define HELP_COMMAND 0x0102
#define HELP_PARTIALKEY 0x0105

// HELP_QUIT succeeds without looking at helpFile, which may then be null; the other accepted
// commands fail on a null or empty name. data is used for HELP_CONTEXT alone. An owner of 0 is
// allowed, but another value must be an existing window.
BOOL WINAPI WinHelp(HWND owner, LPCSTR helpFile, UINT command, DWORD data);

// System parameters.
#define SPI_SETDESKWALLPAPER 20
// Later than Windows 3.1: a password-protected screen saver tells the system that it runs, so
// that its screen may not stand without the keyboard. param TRUE or FALSE; value, when not
// null, a BOOL that receives the earlier state.
#define SPI_SCREENSAVERRUNNING 97
#define SPIF_UPDATEINIFILE 0x0001
#define SPIF_SENDWININICHANGE 0x0002

// action decides how param and value are read. The winIni bits combine: 0x0003 both stores the
// change in the profile and announces it to the other windows.
BOOL WINAPI SystemParametersInfo(UINT action, UINT param, void* value, UINT winIni);

// The pen extension's registration procedure, looked up by name; none exists here.
#define RPA_DEFAULT 1
// The type to cast a looked-up FARPROC to before calling it. Test the address for null first.
typedef void(CALLBACK* REGISTERPENAPPPROC)(UINT flags, BOOL registering);
