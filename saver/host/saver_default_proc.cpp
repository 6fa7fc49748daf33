/*
 * Turns input to the saver window into requests to close it and lets DefWindowProc handle what is
 * left. Keys and clicks ask at once, while mouse moves and loss of activation ask only when the
 * cursor is far enough from MouseReference. A request passes through AskPassword; consent posts
 * WM_CLOSE, whose default handling destroys the window, and WM_DESTROY then ends the message loop.
 * ClosePending spans the request, so that input arriving meanwhile cannot start a second one.
 */
#include "host/saver_default_proc.h"

#include <cstdlib>

#include "host/saver_globals.h"
#include "password/password_gate.h"

POINT MouseReference = {0, 0};
BOOL MouseReferenceTaken = FALSE;
BOOL ClosePending = FALSE;

namespace {

// The saver closes at a distance of 4 or more, measured as the sum of the two offsets.
constexpr int16_t MOVEMENT_THRESHOLD = 3;

BOOL CursorMovedFar()
{
    POINT now;
    GetCursorPos(&now);
    const auto dx = static_cast<int16_t>(std::abs(now.x - MouseReference.x));
    const auto dy = static_cast<int16_t>(std::abs(now.y - MouseReference.y));
    // Offsets of 2 and 2 sum to 4 and count as far; 3 and 0, or 2 and 1, do not.
    return static_cast<int16_t>(dx + dy) > MOVEMENT_THRESHOLD;
}

// Moves the cursor one pixel right of and one above where it was; where it cannot move right,
// one to the left.
void NudgeCursor()
{
    POINT before;
    GetCursorPos(&before);
    const auto right = static_cast<int16_t>(before.x + 1);
    const auto down = static_cast<int16_t>(before.y + 1);
    SetCursorPos(right, down);
    POINT after;
    GetCursorPos(&after);
    const bool moved = after.x == right || after.y == down;
    const auto x = static_cast<int16_t>(moved ? before.x + 1 : before.x - 1);
    SetCursorPos(x, static_cast<int16_t>(before.y - 1));
}

LRESULT CloseRequest(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Swallows input that arrives while the password is being asked or after WM_CLOSE is posted.
    if (ClosePending) {
        return 0;
    }
    ClosePending = TRUE;
    if (AskPassword(SaverWindow)) {
        PostMessage(window, WM_CLOSE, 0, 0);
    } else {
        ClosePending = FALSE;
        SetFocus(window);
        // The refused move is already past the threshold, so with the old reference the very next
        // move would ask again.
        if (message == WM_MOUSEMOVE) {
            MouseReferenceTaken = FALSE;
        }
    }
    return DefWindowProc(window, message, wParam, lParam);
}

LRESULT OnMouseMove(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The first message only records the position, because Windows can send WM_MOUSEMOVE to a new
    // window without any real movement.
    if (!MouseReferenceTaken) {
        GetCursorPos(&MouseReference);
        MouseReferenceTaken = TRUE;
    } else if (CursorMovedFar()) {
        return CloseRequest(window, message, wParam, lParam);
    }
    return DefWindowProc(window, message, wParam, lParam);
}

LRESULT OnSysCommand(HWND window, WPARAM command, LPARAM lParam)
{
    // Alt+F4 reaches DefWindowProc through CloseRequest and comes back as SC_CLOSE; dropping it
    // keeps a refused request from closing the window.
    if (command == SC_SCREENSAVE || command == SC_CLOSE) {
        return 0;
    }
    return DefWindowProc(window, WM_SYSCOMMAND, command, lParam);
}

}  // namespace

LRESULT SaverDefaultProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
        case WM_DESTROY:
            PostQuitMessage(0);
            break;
        case WM_ACTIVATE:
        case WM_ACTIVATEAPP:
            // Zero means the window is losing activation.
            if (wParam == 0) {
                return OnMouseMove(window, message, wParam, lParam);
            }
            break;
        case WM_MOUSEMOVE:
            return OnMouseMove(window, message, wParam, lParam);
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            return CloseRequest(window, message, wParam, lParam);
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            NudgeCursor();
            return CloseRequest(window, message, wParam, lParam);
        case WM_SETCURSOR:
            SetCursor(0);
            break;
        case WM_NCACTIVATE:
            // Returning 0 refuses the deactivation. During a close request it is let through, so
            // that another window can become active.
            if (wParam == 0 && !ClosePending) {
                return 0;
            }
            break;
        case WM_SYSCOMMAND:
            return OnSysCommand(window, wParam, lParam);
        default:
            break;
    }
    return DefWindowProc(window, message, wParam, lParam);
}
