// The saver's password protection flag, read the way the saver itself reads it.
#pragma once

#include "win16/resources.h"

namespace lock_keeper {

// True when PWProtected of [ScreenSaver.Brevanto] in the Windows directory's control.ini is
// not zero. The kernel is started for the moment of the read, so that the Windows directory and
// the profile rules are the ones the saver will see; false when the directory cannot be made.
bool password_protection_on(const MODULERESOURCES* resources);

}  // namespace lock_keeper
