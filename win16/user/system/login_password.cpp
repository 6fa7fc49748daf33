// The login password's choice and check. The typed text goes straight to the backend and is
// never copied here; the backend's verdict comes back through the queue, in order with input.
#include "system/login_password.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <utility>

#include "kernel/runtime.h"
#include "win16/kernel.h"
#include "win16/login.h"
#include "win16/user.h"

namespace user::login_password {
namespace {

constexpr const char* CHOICE_SECTION = "Vornelix";
constexpr const char* CHOICE_KEY = "LoginPassword";
// Nothing a user types into a password field is longer.
constexpr size_t TYPED_LIMIT = 0xFFFE;
constexpr const char* NO_CHECK_HERE = "The login password cannot be checked here.";

constexpr std::array<std::pair<backend::LoginVerdict, WPARAM>, 4> VERDICTS = {{
    {backend::LoginVerdict::Accepted, LOGIN_ACCEPTED},
    {backend::LoginVerdict::Refused, LOGIN_REFUSED},
    {backend::LoginVerdict::AccountRefused, LOGIN_ACCOUNTREFUSED},
    {backend::LoginVerdict::Unavailable, LOGIN_UNAVAILABLE},
}};

std::optional<bool> s_chosen;
bool s_running = false;
HWND s_notify = 0;
std::string s_reason;

UINT verdict_message()
{
    return RegisterWindowMessage(LOGINCHECKMSGSTRING);
}

void post_verdict(WPARAM verdict, std::string reason)
{
    s_running = false;
    s_reason = std::move(reason);
    const HWND notify = std::exchange(s_notify, HWND(0));
    if (IsWindow(notify)) {
        PostMessage(notify, verdict_message(), verdict, 0);
    }
}

}  // namespace

void start(std::optional<bool> chosen)
{
    s_chosen = chosen;
    s_running = false;
    s_notify = 0;
    s_reason.clear();
}

void deliver_verdict(const backend::Event& event)
{
    if (!s_running) {
        return;
    }
    WPARAM verdict = LOGIN_UNAVAILABLE;
    for (const auto& [told, posted] : VERDICTS) {
        if (told == event.login_verdict) {
            verdict = posted;
        }
    }
    post_verdict(verdict, event.login_reason);
}

}  // namespace user::login_password

BOOL WINAPI IsLoginPasswordChosen(void)
{
    using namespace user::login_password;
    if (s_chosen) {
        return *s_chosen ? TRUE : FALSE;
    }
    return GetProfileInt(CHOICE_SECTION, CHOICE_KEY, 0) != 0 ? TRUE : FALSE;
}

BOOL WINAPI BeginLoginCheck(HWND notify, LPCSTR typed)
{
    using namespace user::login_password;
    if (s_running || !IsWindow(notify)) {
        return FALSE;
    }
    s_running = true;
    s_notify = notify;
    const std::string_view text(typed != nullptr ? typed : "",
                                typed != nullptr ? strnlen(typed, TYPED_LIMIT) : 0);
    // A backend that cannot check gives its verdict at once, so that a caller always hears one.
    if (!kernel::platform_backend().begin_login_check(text)) {
        post_verdict(LOGIN_UNAVAILABLE, NO_CHECK_HERE);
    }
    return TRUE;
}

int16_t WINAPI GetLoginCheckReason(LPSTR buffer, int16_t size)
{
    using namespace user::login_password;
    if (buffer == nullptr || size <= 0) {
        return 0;
    }
    const size_t count = std::min(s_reason.size(), size_t(size - 1));
    std::memcpy(buffer, s_reason.data(), count);
    buffer[count] = '\0';
    return int16_t(count);
}
