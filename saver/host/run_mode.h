// The run mode that the command line chooses.
#pragma once

#include <windows.h>

enum class RunMode { SAVER, CONFIGURE_OWNED, CONFIGURE_UNOWNED };

// The whole command line is compared, ignoring letter case only: "/s", "-s", "s" run the saver,
// "/c", "-c", "c" the configuration dialog owned by the active window, anything else the
// configuration dialog without owner.
RunMode RunModeOf(LPCSTR commandLine);
