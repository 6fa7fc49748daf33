/*
 * Keeps a process-wide table of registered modules and answers lookups from it. register_module
 * hands out a handle, GetModuleHandle finds it again by name without regard to case, and
 * GetProcAddress searches that module's exports. Procedure instances are merely counted, since a
 * procedure serves as its own instance. reset_modules, called by kernel::stop, empties it all.
 */
#include "kernel/modules.h"

#include <map>

#include "kernel/code_pages.h"
#include "kernel/resources.h"
#include "kernel/runtime.h"
#include "win16/kernel.h"

namespace kernel {

namespace {

struct Module {
    std::string name;
    Exports exports;
};

// Handles of registered modules follow the running module's instance handle.
std::map<HMODULE, Module> s_modules;
std::map<FARPROC, size_t> s_instances;
bool s_fail_instances = false;

std::string upper(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        c = static_cast<char>(ansi_upper(static_cast<uint8_t>(c)));
    }
    return out;
}

FARPROC find_export(const Exports& exports, LPCSTR name)
{
    const std::string wanted = upper(name);
    for (const auto& [export_name, proc] : exports) {
        if (upper(export_name) == wanted) {
            return proc;
        }
    }
    return nullptr;
}

}  // namespace

HMODULE register_module(const std::string& name, Exports exports)
{
    // Handles step by 0x10 from the running instance: with 0x0100 the first module gets 0x0110,
    // the second 0x0120. Modules are only removed all at once, so the growing size repeats no
    // handle.
    const HMODULE handle = static_cast<HMODULE>(module_instance() + 0x10 * (s_modules.size() + 1));
    s_modules[handle] = Module{name, std::move(exports)};
    return handle;
}

size_t live_proc_instance_count()
{
    size_t count = 0;
    for (const auto& entry : s_instances) {
        count += entry.second;
    }
    return count;
}

void set_proc_instance_failure(bool fail)
{
    s_fail_instances = fail;
}

void reset_modules()
{
    s_modules.clear();
    s_instances.clear();
    s_fail_instances = false;
}

}  // namespace kernel

using namespace kernel;

FARPROC WINAPI MakeProcInstance(FARPROC proc, HINSTANCE)
{
    if (!proc || s_fail_instances) {
        return nullptr;
    }
    ++s_instances[proc];
    return proc;
}

void WINAPI FreeProcInstance(FARPROC proc)
{
    // A procedure without a live instance is ignored, and an entry goes at 0, so the unsigned
    // count cannot wrap.
    auto it = s_instances.find(proc);
    if (it != s_instances.end() && --it->second == 0) {
        s_instances.erase(it);
    }
}

FARPROC WINAPI GetProcAddress(HMODULE module, LPCSTR name)
{
    // A number in place of a name must be refused before upper reads it as text.
    if (!name || IS_INTRESOURCE(name)) {
        return nullptr;
    }
    // The running module exports nothing: only registered modules have procedures to find.
    auto it = s_modules.find(module);
    return it == s_modules.end() ? nullptr : find_export(it->second.exports, name);
}

HMODULE WINAPI GetModuleHandle(LPCSTR name)
{
    if (!name) {
        return 0;
    }
    const std::string wanted = upper(name);
    // The running module is compared first, so it hides a registered module of the same name.
    const MODULERESOURCES* own = module_resources();
    if (own && own->moduleName && upper(own->moduleName) == wanted) {
        return module_instance();
    }
    for (const auto& [handle, module] : s_modules) {
        if (upper(module.name) == wanted) {
            return handle;
        }
    }
    return 0;
}
