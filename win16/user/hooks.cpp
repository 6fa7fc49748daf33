// The message-filter hooks (WH_MSGFILTER): a chain of procedures, the last installed first.
// SetWindowsHook returns the procedure that was first before, which the new one hands calls
// on to through DefHookProc.
#include <algorithm>
#include <vector>

#include "user/hooks.h"
#include "win16/far_pointer.h"
#include "win16/user.h"

namespace user {

namespace {

std::vector<HOOKPROC> g_chain;  // the first to call first

HHOOK as_hook(HOOKPROC proc) { return reinterpret_cast<HHOOK>(proc); }
HOOKPROC as_proc(HHOOK hook) { return reinterpret_cast<HOOKPROC>(hook); }

}  // namespace

void reset_hooks() { g_chain.clear(); }

}  // namespace user

HHOOK WINAPI SetWindowsHook(int16_t hookId, HOOKPROC proc)
{
    if (hookId != WH_MSGFILTER || !proc) return nullptr;
    HHOOK previous = user::g_chain.empty() ? nullptr : user::as_hook(user::g_chain.front());
    user::g_chain.insert(user::g_chain.begin(), proc);
    return previous;
}

BOOL WINAPI UnhookWindowsHook(int16_t hookId, HOOKPROC proc)
{
    if (hookId != WH_MSGFILTER) return FALSE;
    auto found = std::find(user::g_chain.begin(), user::g_chain.end(), proc);
    if (found == user::g_chain.end()) return FALSE;
    user::g_chain.erase(found);
    return TRUE;
}

DWORD WINAPI DefHookProc(int16_t code, WPARAM wParam, LPARAM lParam, HHOOK* nextHook)
{
    if (!nextHook || !*nextHook) return 0;
    HOOKPROC next = user::as_proc(*nextHook);
    // A next hook that was removed meanwhile is passed over.
    if (std::find(user::g_chain.begin(), user::g_chain.end(), next) == user::g_chain.end()) {
        return 0;
    }
    return DWORD(next(code, wParam, lParam));
}

BOOL WINAPI CallMsgFilter(MSG* msg, int16_t code)
{
    if (!msg || user::g_chain.empty()) return FALSE;
    return user::g_chain.front()(code, 0, PtrToLParam(msg)) != 0;
}
