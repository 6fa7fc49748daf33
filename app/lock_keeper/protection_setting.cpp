// Reads the lock's settings through the kernel's own Windows directory and profile functions.
#include "protection_setting.h"

#include "kernel/runtime.h"
#include "win16/kernel.h"

namespace lock_keeper {
namespace {

constexpr const char* SAVER_SECTION = "ScreenSaver.Brevanto";
constexpr const char* PROTECTION_KEY = "PWProtected";
constexpr const char* SETTINGS_FILE = "control.ini";
// The platform's section and key of the choice, in win.ini.
constexpr const char* PLATFORM_SECTION = "Vornelix";
constexpr const char* LOGIN_PASSWORD_KEY = "LoginPassword";

}  // namespace

LockSettings read_lock_settings(const MODULERESOURCES* resources)
{
    kernel::StartOptions options;
    options.resources = resources;
    if (!kernel::start(options)) {
        return {};
    }
    LockSettings settings;
    settings.protection =
        GetPrivateProfileInt(SAVER_SECTION, PROTECTION_KEY, 0, SETTINGS_FILE) != 0;
    settings.login_password = GetProfileInt(PLATFORM_SECTION, LOGIN_PASSWORD_KEY, 0) != 0;
    kernel::stop();
    return settings;
}

bool password_protection_on(const MODULERESOURCES* resources)
{
    return read_lock_settings(resources).protection;
}

}  // namespace lock_keeper
