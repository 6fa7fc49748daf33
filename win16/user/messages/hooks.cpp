// The message-filter hooks (WH_MSGFILTER): a chain of procedures, the last installed first.
// SetWindowsHook returns the procedure that was first before, which the new one hands calls
// on to through DefHookProc.
#include "messages/hooks.h"

#include <algorithm>
#include <vector>

#include "win16/far_pointer.h"
#include "win16/user.h"

namespace user {

namespace {

std::vector<HOOKPROC> s_chain;  // the first to call first
// For each removed hook, the one that came after it, so that a hook still handing calls on
// to a removed one reaches the rest of the chain.
std::vector<std::pair<HOOKPROC, HOOKPROC>> s_removed;

HOOKPROC live_successor(HOOKPROC proc)
{
    for (size_t step = 0; proc && step <= s_removed.size(); ++step) {
        if (std::find(s_chain.begin(), s_chain.end(), proc) != s_chain.end()) return proc;
        auto removed = std::find_if(s_removed.begin(), s_removed.end(),
                                    [proc](const auto& entry) { return entry.first == proc; });
        if (removed == s_removed.end()) return nullptr;
        proc = removed->second;
    }
    return nullptr;
}

HHOOK as_hook(HOOKPROC proc)
{
    return reinterpret_cast<HHOOK>(proc);
}
HOOKPROC as_proc(HHOOK hook)
{
    return reinterpret_cast<HOOKPROC>(hook);
}

}  // namespace

void reset_hooks()
{
    s_chain.clear();
    s_removed.clear();
}

}  // namespace user

HHOOK WINAPI SetWindowsHook(int16_t hookId, HOOKPROC proc)
{
    if (hookId != WH_MSGFILTER || !proc) return nullptr;
    HHOOK previous = user::s_chain.empty() ? nullptr : user::as_hook(user::s_chain.front());
    user::s_chain.insert(user::s_chain.begin(), proc);
    return previous;
}

BOOL WINAPI UnhookWindowsHook(int16_t hookId, HOOKPROC proc)
{
    if (hookId != WH_MSGFILTER) return FALSE;
    auto found = std::find(user::s_chain.begin(), user::s_chain.end(), proc);
    if (found == user::s_chain.end()) return FALSE;
    HOOKPROC successor = found + 1 == user::s_chain.end() ? nullptr : *(found + 1);
    user::s_chain.erase(found);
    std::erase_if(user::s_removed, [proc](const auto& entry) { return entry.first == proc; });
    user::s_removed.emplace_back(proc, successor);
    return TRUE;
}

DWORD WINAPI DefHookProc(int16_t code, WPARAM wParam, LPARAM lParam, HHOOK* nextHook)
{
    if (!nextHook || !*nextHook) return 0;
    // A next hook that was removed meanwhile is passed over, and the caller's record of it
    // rewritten, as Windows does.
    HOOKPROC next = user::live_successor(user::as_proc(*nextHook));
    *nextHook = user::as_hook(next);
    return next ? DWORD(next(code, wParam, lParam)) : 0;
}

BOOL WINAPI CallMsgFilter(MSG* msg, int16_t code)
{
    if (!msg || user::s_chain.empty()) return FALSE;
    return user::s_chain.front()(code, 0, PtrToLParam(msg)) != 0;
}
