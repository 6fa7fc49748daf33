// control.ini as the saver's tests prepare it: the saver's section and, when one is given, the
// password in the scrambled form the saver stores.
#pragma once

#include <map>
#include <string>

namespace saver_support {

// Writes control.ini in the Windows directory, replacing what was there.
void WriteControlIni(const std::string& windowsDirectory,
                     const std::map<std::string, std::string>& settings,
                     const std::string& password = "");

}  // namespace saver_support
