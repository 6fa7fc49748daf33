// The check's side of PAM's conversation: it answers the hidden prompts with the typed
// password and remembers what the modules said and asked.
#pragma once

#include <security/pam_appl.h>

#include <string>

#include "secret_text.h"

namespace login {

struct Conversation {
    explicit Conversation(const SecretText& typed) : password(typed) {}

    const SecretText& password;
    bool password_asked = false;  // a module asked for the password (a hidden prompt)
    bool other_question = false;  // a module asked what the dialog cannot answer
    std::string last_error;       // a module's last error message, UTF-8 as PAM sends it
};

// The conversation for pam_start; conversation must outlive the PAM transaction.
pam_conv conversation_for(Conversation& conversation);

}  // namespace login
