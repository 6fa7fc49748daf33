// The login check's result as the backend's event.
#include "login_watch.h"

#include <array>
#include <utility>

namespace sdl_backend {
namespace {

// A verdict is matched by name rather than cast, so the two enums may number their values
// differently. One without a row here would leave login_verdict as a new Event has it.
constexpr std::array<std::pair<login::LoginVerdict, backend::LoginVerdict>, 4> VERDICTS = {{
    {login::LoginVerdict::Accepted, backend::LoginVerdict::Accepted},
    {login::LoginVerdict::Refused, backend::LoginVerdict::Refused},
    {login::LoginVerdict::AccountRefused, backend::LoginVerdict::AccountRefused},
    {login::LoginVerdict::Unavailable, backend::LoginVerdict::Unavailable},
}};

}  // namespace

std::optional<backend::Event> LoginWatch::take_verdict()
{
    std::optional<login::LoginResult> result = m_check.take_result();
    if (!result) {
        return std::nullopt;
    }
    backend::Event event;
    event.type = backend::EventType::LoginChecked;
    for (const auto& [checked, told] : VERDICTS) {
        if (checked == result->verdict) {
            event.login_verdict = told;
        }
    }
    // The reason is moved out last: result is local and ends with this call, and its verdict was
    // already read above.
    event.login_reason = std::move(result->reason);
    return event;
}

}  // namespace sdl_backend
