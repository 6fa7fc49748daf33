// The choice of the login password, handed from the lock keeper to every saver it starts: the
// choice as it stood when the lock began, so that a saver started again after a crash asks for
// the same password as the one before, whatever win.ini says by then.
#pragma once

#include <optional>

namespace lock_keeper {

// The variable of the saver's environment that holds the choice, "1" or "0".
inline constexpr const char* LOGIN_CHOICE_VARIABLE = "VORNELIX_KEEPER_LOGIN_PASSWORD";

// In the keeper, before its first saver: every saver it starts inherits the choice.
void hand_login_choice_to_savers(bool chosen);

// In the saver: the choice its keeper handed over, when a keeper that this process trusts runs
// it (its socket is the parent's) and the variable is "1" or "0"; nothing otherwise, and the
// platform reads win.ini.
std::optional<bool> login_choice_from_keeper();

}  // namespace lock_keeper
