// A program for the real-display tests: a topmost popup over the whole screen, painted in the
// colour of the last key typed (r, g or b), so that a screenshot shows whether the keys reach
// it; w shows white while the program is busy for two seconds, as a decoder would keep it;
// Escape closes it and the program ends with 0.
#include <win16/module.h>
#include <windows.h>

#include <chrono>
#include <thread>

namespace {

const char LOCK_CLASS[] = "XTestLock";

COLORREF lockColour = RGB(192, 16, 32);

void PaintLock(HWND window)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    HBRUSH brush = CreateSolidBrush(lockColour);
    FillRect(dc, &client, brush);
    DeleteObject(brush);
    EndPaint(window, &paint);
}

// Drawn outside painting, the white must reach the display when the device context is released,
// before the work is done and the window is painted again.
void ShowWhileBusy(HWND window)
{
    HDC dc = GetDC(window);
    RECT client;
    GetClientRect(window, &client);
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ReleaseDC(window, dc);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    InvalidateRect(window, nullptr, TRUE);
}

void TakeKey(HWND window, WPARAM character)
{
    switch (character) {
        case 'w':
            ShowWhileBusy(window);
            return;
        case 'r':
            lockColour = RGB(192, 16, 32);
            break;
        case 'g':
            lockColour = RGB(16, 160, 64);
            break;
        case 'b':
            lockColour = RGB(32, 64, 224);
            break;
        default:
            return;
    }
    InvalidateRect(window, nullptr, TRUE);
}

LRESULT CALLBACK LOCKPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
        case WM_PAINT:
            PaintLock(window);
            return 0;
        case WM_CHAR:
            TakeKey(window, wParam);
            return 0;
        case WM_KEYDOWN:
            if (wParam == VK_ESCAPE) {
                DestroyWindow(window);
            }
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProc(window, message, wParam, lParam);
    }
}

}  // namespace

const MODULERESOURCES ModuleResources = {"XTLOCK", nullptr, 0};

int16_t PASCAL WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int16_t)
{
    WNDCLASS lockClass = {};
    lockClass.lpfnWndProc = LOCKPROC;
    lockClass.hInstance = instance;
    lockClass.lpszClassName = LOCK_CLASS;
    if (!RegisterClass(&lockClass)) {
        return 1;
    }
    HWND window = CreateWindowEx(WS_EX_TOPMOST, LOCK_CLASS, "Lock", WS_POPUP | WS_VISIBLE, 0, 0,
                                 GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), 0, 0,
                                 instance, nullptr);
    if (window == 0) {
        return 1;
    }
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return static_cast<int16_t>(msg.wParam);
}
