// The message-filter hook chain. Not part of the API.
#pragma once

namespace user {

void reset_hooks();

}  // namespace user
