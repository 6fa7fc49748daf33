/*
 * Storage for the module-wide state, zero or empty until set.
 */
#include "host/saver_globals.h"

HINSTANCE AppInstance = 0;
HWND SaverWindow = 0;
std::array<char, 40> SaverSection{};
UINT HelpMessage = 0;
