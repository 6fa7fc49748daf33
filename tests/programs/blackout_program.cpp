// A small program of ours that the start-up runs as it runs the module: a black topmost popup
// of the screen's size with a white square in the middle. Each click counts; Escape ends it
// with 40 + the clicks when its command line is "alpha beta gamma", else with 99.
#include <windows.h>

#include "win16/module.h"

const MODULERESOURCES ModuleResources = {"BLACKOUT", nullptr, 0};

namespace {

int16_t clicks = 0;

LRESULT CALLBACK BLACKOUTPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            RECT client;
            GetClientRect(window, &client);
            RECT square{int16_t(client.right / 4), int16_t(client.bottom / 4),
                        int16_t(client.right * 3 / 4), int16_t(client.bottom * 3 / 4)};
            FillRect(dc, &square, HBRUSH(GetStockObject(WHITE_BRUSH)));
            EndPaint(window, &paint);
            return 0;
        }
        case WM_LBUTTONDOWN:
            ++clicks;
            return 0;
        case WM_KEYDOWN:
            if (wParam == VK_ESCAPE) DestroyWindow(window);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProc(window, message, wParam, lParam);
    }
}

}  // namespace

int16_t PASCAL WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int16_t)
{
    WNDCLASS wc{};
    wc.lpfnWndProc = BLACKOUTPROC;
    wc.hInstance = instance;
    wc.hbrBackground = HBRUSH(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = "Blackout";
    if (!RegisterClass(&wc)) return 98;
    HWND window = CreateWindowEx(WS_EX_TOPMOST, "Blackout", "", WS_POPUP | WS_VISIBLE, 0, 0,
                                 GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), 0, 0,
                                 instance, nullptr);
    if (!window) return 97;
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return lstrcmp(commandLine, "alpha beta gamma") == 0 ? int16_t(40 + clicks) : int16_t(99);
}
