// Whole-file reads and replacements for the kernel's own files. A replacement writes a new file
// beside the old one and renames it over it, so that the old file stays whole until the new one
// is complete.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kernel {

enum class ReadResult { Read, Missing, Failed };

// Reads the whole file into text; Missing when it does not exist.
ReadResult read_whole_file(const std::string& native_path, std::string& text);

// False when the new content could not be put in place; the old file is then as it was.
bool replace_file(const std::string& native_path, std::string_view content);

// The rename that replace_file uses; a test puts a failing one in its place. Returns the one
// that was there.
using RenameFunction = int (*)(const char* from, const char* to);
RenameFunction set_rename_function(RenameFunction rename);

}  // namespace kernel
