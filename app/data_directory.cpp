// Finds the program's data directory from the environment or from its own binary.
#include "data_directory.h"

#include <filesystem>
#include <system_error>

namespace startup {

namespace {

namespace fs = std::filesystem;

// The installed data folder, relative to the installed binary's folder; given by the build
// from the install layout.
constexpr const char* INSTALLED_DATA = VORNELIX_INSTALLED_DATA_DIR;

}  // namespace

std::string running_program_path()
{
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string() : program.string();
}

std::string data_directory(const char* configured, const std::string& program_path)
{
    std::error_code error;
    if (configured && *configured) {
        const fs::path absolute = fs::absolute(configured, error);
        return error ? std::string(configured) : absolute.lexically_normal().string();
    }
    if (program_path.empty()) return {};
    const fs::path folder = fs::path(program_path).parent_path();
    const fs::path installed = (folder / INSTALLED_DATA).lexically_normal();
    if (fs::is_directory(installed, error)) return installed.string();
    return folder.string();
}

std::string data_directory(const char* configured)
{
    if (configured && *configured) return data_directory(configured, std::string());
    return data_directory(nullptr, running_program_path());
}

}  // namespace startup
