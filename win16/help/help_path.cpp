/*
 * Searches the given directories in order for a help file and reads its text. find_help_file
 * yields a path that read_help_text can open, and both report failure as an empty optional.
 */
#include "help_path.h"

#include <strings.h>

#include <filesystem>
#include <fstream>
#include <system_error>

#include "help_file.h"

namespace user::help {

namespace {

namespace fs = std::filesystem;

bool regular_file(const fs::path& path)
{
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// The file of that name in the directory, its exact name first, then any other letter case.
std::optional<std::string> file_in(const std::string& directory, const std::string& name)
{
    if (directory.empty()) return std::nullopt;
    const fs::path exact = fs::path(directory) / name;
    if (regular_file(exact)) return exact.string();
    std::error_code error;
    // An error while opening or stepping through the directory ends the scan as if no file
    // matched.
    for (fs::directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error)) {
        const std::string entry = it->path().filename().string();
        if (strcasecmp(entry.c_str(), name.c_str()) == 0 && regular_file(it->path()))
            return it->path().string();
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> find_help_file(const std::string& name,
                                          const std::vector<std::string>& directories)
{
    // An absolute name would replace the directory when fs::path joins the two, so names with a
    // slash count as not found.
    if (name.empty() || name.find('/') != std::string::npos) return std::nullopt;
    for (const std::string& directory : directories)
        if (auto found = file_in(directory, name)) return found;
    return std::nullopt;
}

std::optional<std::string> read_help_text(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::string text;
    char buffer[8192];
    // The last read is usually short and fails, yet gcount still holds its bytes: 10000 bytes
    // arrive as 8192 and then 1808.
    while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
        text.append(buffer, static_cast<size_t>(file.gcount()));
        if (text.size() > MAX_HELP_FILE_BYTES) return std::nullopt;
    }
    if (file.bad()) return std::nullopt;
    return text;
}

}  // namespace user::help
