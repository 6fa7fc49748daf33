// Modules beyond the running one and procedure instances. A flat address space needs no thunks:
// a procedure instance is the procedure itself, but the kernel still counts the live ones, so
// that a test can assert that an operation freed the instance it made.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "win16/types.h"

namespace kernel {

using Exports = std::vector<std::pair<std::string, FARPROC>>;

// Makes a module with exported procedures known to GetModuleHandle and GetProcAddress, as a
// loaded library would be (a test's stand-in pen extension, for one). Returns its handle.
HMODULE register_module(const std::string& name, Exports exports);

size_t live_proc_instance_count();
// While set, MakeProcInstance fails, as it does when Windows runs out of memory.
void set_proc_instance_failure(bool fail);

// Forgets every module and instance: the kernel's end.
void reset_modules();

}  // namespace kernel
