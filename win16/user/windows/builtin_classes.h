// The window classes the platform registers for every program: the dialog class and the
// standard controls (BUTTON, STATIC, EDIT, LISTBOX, SCROLLBAR). Not part of the API.
#pragma once

namespace user {

// Registers them; called once by the platform's start-up, after the window manager is up.
void register_builtin_classes();

}  // namespace user
