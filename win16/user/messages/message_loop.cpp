// The API of the queue: posting, sending, retrieving, translating and dispatching.
#include <map>
#include <string>

#include "messages/message_queue.h"
#include "messages/timers.h"
#include "painting/presentation.h"
#include "win16/kernel.h"
#include "windows/window.h"

namespace user {

namespace {

// PostQuitMessage raises this flag instead of queueing a message, so retrieve_message can offer
// WM_QUIT only once no posted message or input matches.
bool s_quit = false;
int16_t s_quit_code = 0;
// Counts nested calls of send: a window procedure that sends again raises it to 2, and it falls
// back as each call returns.
int s_send_depth = 0;

// Orders names without regard to case, so that two spellings of one message name find the same
// number.
struct Caseless {
    bool operator()(const std::string& a, const std::string& b) const
    {
        return lstrcmpi(a.c_str(), b.c_str()) < 0;
    }
};
std::map<std::string, UINT, Caseless> s_registered;

// The character a key types travels in the scan-code byte of the key message's lParam, where
// TranslateMessage finds it; programs do not read that byte.
WPARAM typed_character(LPARAM lParam)
{
    // An lParam of 0x00410001 gives 0x41; a zero byte means that the key types nothing.
    return WPARAM((DWORD(lParam) >> 16) & 0xFF);
}

}  // namespace

bool quit_requested(bool remove, MSG& msg)
{
    if (!s_quit) return false;
    // The message has no window and ignores the caller's filter. A peek that doesn't remove it
    // leaves the flag set, so the next retrieval finds it again.
    msg = MSG{0, WM_QUIT, WPARAM(s_quit_code), 0, 0, {}};
    if (remove) s_quit = false;
    return true;
}

void reset_quit()
{
    s_quit = false;
    s_quit_code = 0;
    s_registered.clear();
}

LRESULT send(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // An unknown window, or one without a procedure, answers 0.
    Window* w = find_window(window);
    if (!w || !w->proc) return 0;
    ++s_send_depth;
    // The procedure may destroy its own window, so w must not be used after this call.
    LRESULT result = w->proc(window, message, wParam, lParam);
    --s_send_depth;
    return result;
}

}  // namespace user

BOOL WINAPI PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Each top-level window gets its own copy, and the result is TRUE even when there are none.
    if (window == HWND_BROADCAST) {
        for (HWND top : user::top_level_order()) {
            user::post_message(MSG{top, message, wParam, lParam, 0, {}});
        }
        return TRUE;
    }
    if (window != 0 && !user::find_window(window)) return FALSE;
    user::post_message(MSG{window, message, wParam, lParam, 0, {}});
    return TRUE;
}

LRESULT WINAPI SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (window == HWND_BROADCAST) {
        // Holds its own list, because the procedures called below may create, destroy or reorder
        // windows.
        std::vector<HWND> tops = user::top_level_order();
        for (HWND top : tops) user::send(top, message, wParam, lParam);
        return 0;
    }
    return user::send(window, message, wParam, lParam);
}

BOOL WINAPI InSendMessage(void)
{
    return user::s_send_depth > 0;
}

BOOL WINAPI GetMessage(MSG* msg, HWND window, UINT first, UINT last)
{
    // A wait can end without a matching message, for instance when the filter excludes what
    // arrived, so the retrieval is tried again after each one.
    MSG found{};
    while (!user::retrieve_message(found, window, first, last, true)) user::wait_for_input();
    if (msg) *msg = found;
    return found.message != WM_QUIT;
}

BOOL WINAPI PeekMessage(MSG* msg, HWND window, UINT first, UINT last, UINT flags)
{
    MSG found{};
    if (!user::retrieve_message(found, window, first, last, (flags & PM_REMOVE) != 0)) {
        // The queue has gone idle: what was painted is shown.
        user::present_all();
        return FALSE;
    }
    if (msg) *msg = found;
    return TRUE;
}

void WINAPI WaitMessage(void)
{
    // Only peeks: a message that is already there ends the wait at once and stays for the next
    // retrieval.
    MSG found{};
    if (!user::retrieve_message(found, 0, 0, 0, false)) user::wait_for_input();
}

BOOL WINAPI TranslateMessage(const MSG* msg)
{
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
    WPARAM character = user::typed_character(msg->lParam);
    if (character == 0) return FALSE;
    UINT message = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    // Posted messages are retrieved before input, so the character arrives ahead of keys that are
    // still waiting.
    user::post_message(MSG{msg->hwnd, message, character, msg->lParam, 0, {}});
    return TRUE;
}

LONG WINAPI DispatchMessage(const MSG* msg)
{
    if (!msg) return 0;
    // The lParam is a token that is looked up among the live timers. If the timer was killed after
    // its message was retrieved, the lookup gives null and the message goes to the window
    // procedure.
    if (msg->message == WM_TIMER && msg->lParam != 0) {
        if (TIMERPROC proc = user::timer_procedure(msg->lParam)) {
            proc(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
            return 0;
        }
    }
    return user::send(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

void WINAPI PostQuitMessage(int16_t exitCode)
{
    user::s_quit = true;
    user::s_quit_code = exitCode;
}

UINT WINAPI RegisterWindowMessage(LPCSTR name)
{
    if (!name || !*name) return 0;
    auto found = user::s_registered.find(name);
    if (found != user::s_registered.end()) return found->second;
    // Names are only ever added between resets, so the map's size gives the next free number:
    // 0xC000, 0xC001 and so on.
    UINT number = UINT(0xC000 + user::s_registered.size());
    // With a 16-bit UINT the number after 0xFFFF wraps to 0, which means that no numbers are left.
    if (number < 0xC000) return 0;
    user::s_registered[name] = number;
    return number;
}

DWORD WINAPI GetMessagePos(void)
{
    return user::last_message_pos();
}

LONG WINAPI GetMessageTime(void)
{
    return LONG(user::last_message_time());
}
