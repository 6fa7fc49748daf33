// Whole-file reads and replacements for the kernel's own files. A replacement writes a new file
// beside the old one and renames it over it, so that the old file stays whole until the new one
// is complete.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kernel {

enum class ReadResult { Read, Missing, Failed };

// Reads the whole file into text; Missing when it does not exist, Failed when it cannot be read
// or is not a regular file (a directory, a FIFO, a device: never waited on).
ReadResult read_whole_file(const std::string& native_path, std::string& text);

// The file that a write of native_path changes: the end of the chain of symbolic links that
// starts there (even one that does not exist yet), else native_path itself.
std::string link_target(const std::string& native_path);

// Writes content as the new file at link_target(native_path), the link itself kept. False when
// the file is read-only (no write bit for its owner, whoever runs) or the new content could not
// be put in place (a full disk, a size limit, a read-only directory); the old file is then as it
// was and no temporary file is left.
bool replace_file(const std::string& native_path, std::string_view content);

// The rename that replace_file uses; a test puts a failing one in its place. Returns the one
// that was there.
using RenameFunction = int (*)(const char* from, const char* to);
RenameFunction set_rename_function(RenameFunction rename);

}  // namespace kernel
