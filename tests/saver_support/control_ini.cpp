/*
 * Writes one key=value line per setting in the map's sorted order, then a second section only for
 * a password that is not empty.
 */
#include "saver_support/control_ini.h"

#include <fstream>

#include "password/password_encoding.h"

namespace saver_support {

void WriteControlIni(const std::string& windowsDirectory,
                     const std::map<std::string, std::string>& settings,
                     const std::string& password)
{
    std::ofstream ini(windowsDirectory + "/control.ini", std::ios::binary);
    ini << "[ScreenSaver.Brevanto]\n";
    for (const auto& [key, value] : settings) {
        ini << key << "=" << value << "\n";
    }
    if (!password.empty()) {
        // ScramblePassword changes the characters in place, so it works on a copy.
        std::string stored = password;
        ScramblePassword(stored.data());
        ini << "[ScreenSaver]\nPassword=" << stored << "\n";
    }
}

}  // namespace saver_support
