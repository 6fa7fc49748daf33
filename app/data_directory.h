// Where the program's data (its help files) lies: $VORNELIX_DATA_DIR when it is set, made
// absolute at start because the module changes the current directory; else found from where
// the program's binary really is, so that a program started by a relative path, through a
// link, or copied or installed elsewhere finds it all the same: the installed data folder
// beside the binary's (../share/vornelix from bin/) when there is one, else the binary's own
// folder, as in the build tree.
#pragma once

#include <string>

namespace startup {

// The binary of the running process, its links resolved; empty when the system cannot tell.
std::string running_program_path();

// The data directory for that setting of $VORNELIX_DATA_DIR (null or empty when unset) and
// that binary; empty when neither gives one.
std::string data_directory(const char* configured, const std::string& program_path);

// The data directory for that setting of $VORNELIX_DATA_DIR; the running binary is looked up
// only when the setting gives none.
std::string data_directory(const char* configured);

}  // namespace startup
