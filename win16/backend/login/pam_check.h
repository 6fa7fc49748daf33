// One PAM transaction that checks a password for the user running the process: authentication,
// then the account's rules. It blocks for as long as PAM takes (seconds after a refusal).
#pragma once

#include "login/login_check.h"
#include "secret_text.h"

namespace login {

// The verdict on password (UTF-8) and why; Accepted only when both PAM steps succeeded.
LoginResult check_password_with_pam(const SecretText& password);

}  // namespace login
