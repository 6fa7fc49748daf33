// The module's resources, as the module listed them for kernel::start: found by type and by
// number or name, names compared without regard to case ("bm_loading" finds "BM_LOADING"), and
// a name "#100" standing for the number 100, as in Windows.
#pragma once

#include "win16/resources.h"
#include "win16/types.h"

namespace kernel {

// Null when the instance is not the module's or no such resource exists. type and name are
// numbers (MAKEINTRESOURCE) or texts.
const RESOURCEENTRY* find_resource(HINSTANCE instance, LPCSTR type, LPCSTR name);

// Called by kernel::start and kernel::stop.
void set_module_resources(const MODULERESOURCES* resources);
const MODULERESOURCES* module_resources();

}  // namespace kernel
