// The last text read or written of each profile file, kept in memory as Windows 3.1 kept its
// profiles. A profile read cannot tell its caller that the file failed, so a file that was read
// before and cannot be read now (removed, made unreadable, its directory renamed, something
// else than a regular file in its place) answers with what it held: a lost control.ini must
// never turn the saver's password protection off. A file that was never there reads as empty.
#pragma once

#include <string>

namespace kernel::profile {

// The text the profile file at native_path answers reads with.
std::string current_text(const std::string& native_path);

// What a successful write has put in the file.
void remember_text(const std::string& native_path, std::string text);

// Forgets every file; the kernel's stop.
void forget_texts();

}  // namespace kernel::profile
