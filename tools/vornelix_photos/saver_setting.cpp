// The setting, written by the kernel started for this one write and stopped again.
#include "saver_setting.h"

#include "kernel/paths.h"
#include "kernel/runtime.h"
#include "win16/kernel.h"

namespace vornelix_photos {
namespace {

// The tool runs as a module of its own, so that its start never counts as a second saver.
const MODULERESOURCES TOOL_MODULE = {"VORNELIX-PHOTOS", nullptr, 0};

// Stops the kernel on every road out.
struct KernelRun {
    bool started;
    KernelRun()
    {
        kernel::StartOptions options;
        options.resources = &TOOL_MODULE;
        started = kernel::start(options);
    }
    ~KernelRun() { kernel::stop(); }
};

}  // namespace

SettingResult set_image_dir(const std::string& folder)
{
    SettingResult result;
    const auto value = kernel::api_path(folder);
    if (!value) {
        result.error = "the saver cannot hold the folder's name " + folder +
                       " (a character outside Windows-1252)";
        return result;
    }
    KernelRun run;
    if (!run.started) {
        result.error = "the saver's settings folder cannot be made";
        return result;
    }
    char directory[1024] = {};
    GetWindowsDirectory(directory, sizeof directory);
    result.control_ini = kernel::native_path(directory) + "/control.ini";
    if (!WritePrivateProfileString(SAVER_SECTION, IMAGE_DIR_KEY, value->c_str(), "control.ini"))
        result.error = "cannot write " + result.control_ini;
    return result;
}

std::string control_ini_path()
{
    const std::string directory = kernel::locate_windows_directory();
    return directory.empty() ? std::string() : directory + "/control.ini";
}

}  // namespace vornelix_photos
