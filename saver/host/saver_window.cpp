/*
 * Registers the saver's window class and opens one topmost, borderless window over the primary
 * screen. An earlier instance stops this before anything is registered, with a line on stderr.
 * Either failure gives FALSE, and SaverWindow holds the handle on success.
 */
#include "host/saver_window.h"

#include <array>
#include <cstdio>

#include "host/saver_globals.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"
#include "slideshow/screensaver_proc.h"

namespace {

BOOL RegisterSaverClass(HINSTANCE instance)
{
    WNDCLASS saverClass{};
    saverClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_SAVEBITS;
    saverClass.lpfnWndProc = SCREENSAVERPROC;
    saverClass.cbClsExtra = 0;
    saverClass.cbWndExtra = 0;
    saverClass.hInstance = instance;
    saverClass.hIcon = LoadIcon(instance, MAKEINTRESOURCE(SAVER_ICON_ID));
    // DefWindowProc would bring a class cursor back on WM_SETCURSOR; without one the pointer stays
    // hidden.
    saverClass.hCursor = 0;
    saverClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    saverClass.lpszMenuName = nullptr;
    saverClass.lpszClassName = SAVER_CLASS;
    return RegisterClass(&saverClass) != 0 ? TRUE : FALSE;
}

// A launcher's user would otherwise see a saver that covers nothing and says nothing.
void TellAnotherInstanceRuns(HINSTANCE instance)
{
    std::array<char, 256> line{};
    LoadString(instance, STRING_ANOTHER_INSTANCE, line.data(), static_cast<int16_t>(line.size()));
    std::fprintf(stderr, "%s\n", line.data());
}

}  // namespace

BOOL CreateSaverWindow(HINSTANCE instance, HINSTANCE previous)
{
    if (previous != 0) {
        TellAnotherInstanceRuns(instance);
        return FALSE;
    }
    if (!RegisterSaverClass(instance)) {
        return FALSE;
    }
    // AppInstance must already be the handle the class was registered with. SaverWindow is
    // assigned after creation returns, so messages sent during creation, such as WM_CREATE, still
    // find its old value.
    SaverWindow = CreateWindowEx(WS_EX_TOPMOST, SAVER_CLASS, "", WS_POPUP | WS_VISIBLE, 0, 0,
                                 GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), 0, 0,
                                 AppInstance, nullptr);
    return SaverWindow != 0 ? TRUE : FALSE;
}
