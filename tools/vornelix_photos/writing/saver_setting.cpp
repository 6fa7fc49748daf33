// The setting, written by the platform's profile writer into control.ini named by its whole
// path. The kernel is not started for it: its start takes the module's instance lock, a file
// beside control.ini that would be left behind in the user's settings folder.
#include "writing/saver_setting.h"

#include "kernel/paths.h"
#include "win16/kernel.h"

namespace vornelix_photos {

SettingResult set_image_dir(const std::string& folder)
{
    SettingResult result;
    const auto value = kernel::api_path(folder);
    if (!value) {
        result.error = "the saver cannot hold the folder's name " + folder +
                       " (a character outside Windows-1252)";
        return result;
    }
    const std::string directory = kernel::locate_windows_directory();
    if (directory.empty() || !kernel::make_private_directory(directory)) {
        result.error = "the saver's settings folder cannot be made";
        return result;
    }
    result.control_ini = directory + "/control.ini";
    const auto file = kernel::api_path(result.control_ini);
    if (!file) {
        result.error = "the saver cannot use its settings file " + result.control_ini +
                       " (a character outside Windows-1252)";
        return result;
    }
    if (!WritePrivateProfileString(SAVER_SECTION, IMAGE_DIR_KEY, value->c_str(), file->c_str()))
        result.error = "cannot write " + result.control_ini;
    return result;
}

std::string control_ini_path()
{
    const std::string directory = kernel::locate_windows_directory();
    return directory.empty() ? std::string() : directory + "/control.ini";
}

}  // namespace vornelix_photos
