// Where the help viewer finds a help file. Not part of the API.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace user::help {

// The file of that plain name (no directory) in the first of the directories that holds one;
// as on Windows, its letter case does not matter. Empty when none does.
std::optional<std::string> find_help_file(const std::string& name,
                                          const std::vector<std::string>& directories);

// The whole file, or empty when it cannot be read or is larger than a help file can be.
std::optional<std::string> read_help_text(const std::string& path);

}  // namespace user::help
