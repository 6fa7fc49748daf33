// The settings that decide what a lock asks for, read the way the saver and the platform read
// them.
#pragma once

#include "win16/resources.h"

namespace lock_keeper {

struct LockSettings {
    // PWProtected of [ScreenSaver.Brevanto] in the Windows directory's control.ini is not zero.
    bool protection = false;
    // LoginPassword of [Vornelix] in the Windows directory's win.ini is not zero: the login
    // password opens the lock.
    bool login_password = false;
};

// The kernel is started for the moment of the read, so that the Windows directory and the
// profile rules are the ones the saver will see; all false when the directory cannot be made.
LockSettings read_lock_settings(const MODULERESOURCES* resources);
// The protection alone.
bool password_protection_on(const MODULERESOURCES* resources);

}  // namespace lock_keeper
