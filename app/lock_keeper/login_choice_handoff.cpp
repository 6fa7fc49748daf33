// The choice travels in the environment, which the keeper's savers inherit whole.
#include "login_choice_handoff.h"

#include <cstdlib>
#include <string_view>

#include "keeper_handoff/keeper_handoff.h"

namespace lock_keeper {

void hand_login_choice_to_savers(bool chosen)
{
    setenv(LOGIN_CHOICE_VARIABLE, chosen ? "1" : "0", 1);
}

std::optional<bool> login_choice_from_keeper()
{
    const char* value = std::getenv(LOGIN_CHOICE_VARIABLE);
    if (value == nullptr || keeper_handoff::trusted_descriptor() < 0) {
        return std::nullopt;
    }
    const std::string_view text(value);
    if (text == "1") {
        return true;
    }
    if (text == "0") {
        return false;
    }
    return std::nullopt;
}

}  // namespace lock_keeper
