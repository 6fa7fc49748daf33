// Where the API's paths lie in the file system. API paths are Windows-1252 text in which a
// backslash is a separator and a drive prefix ("c:\") stands for the root; native paths are
// UTF-8 POSIX paths.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kernel {

// The Windows directory's native path, without a trailing separator; set by kernel::start.
const std::string& windows_directory();

// Where the Windows directory is: $VORNELIX_WINDIR, else ${XDG_CONFIG_HOME:-$HOME/.config}/
// vornelix. Empty when none of these can be found.
std::string locate_windows_directory();

// The path made absolute against the current directory, for paths taken from the environment:
// the module changes the current directory (it lists photos there), and a relative path would
// then name another file. Unchanged when it is absolute, empty or the current directory is gone.
std::string absolute_path(const std::string& native);

// Creates the directory and its missing parents, readable by its owner only; true when it
// exists as a directory afterwards.
bool make_private_directory(const std::string& native);

std::string native_path(std::string_view api_path);
// The API form of a native path; empty when Windows-1252 cannot hold it.
std::optional<std::string> api_path(std::string_view native);

// True when the API path names a directory ('\', '/' or a drive prefix appear in it).
bool has_directory(std::string_view api_path);

// A file name as the profile functions take it: one without a directory lies in the Windows
// directory.
std::string profile_file_path(std::string_view api_name);

}  // namespace kernel
