// Reads the protection flag through the kernel's own Windows directory and profile functions.
#include "protection_setting.h"

#include "kernel/runtime.h"
#include "win16/kernel.h"

namespace lock_keeper {
namespace {

constexpr const char* SAVER_SECTION = "ScreenSaver.Brevanto";
constexpr const char* PROTECTION_KEY = "PWProtected";
constexpr const char* SETTINGS_FILE = "control.ini";

}  // namespace

bool password_protection_on(const MODULERESOURCES* resources)
{
    kernel::StartOptions options;
    options.resources = resources;
    if (!kernel::start(options)) {
        return false;
    }
    const bool on = GetPrivateProfileInt(SAVER_SECTION, PROTECTION_KEY, 0, SETTINGS_FILE) != 0;
    kernel::stop();
    return on;
}

}  // namespace lock_keeper
