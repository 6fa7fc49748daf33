#include "kernel/runtime.h"

#include <sys/stat.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <csignal>

#include "instance_lock.h"
#include "kernel/clock.h"
#include "kernel/code_pages.h"
#include "kernel/global_memory.h"
#include "kernel/modules.h"
#include "kernel/paths.h"
#include "kernel/resources.h"
#include "open_files.h"
#include "profile_cache.h"
#include "win16/kernel.h"

namespace kernel {

namespace {

// The instance handle of the running module and the one a second process is told about.
constexpr HINSTANCE MODULE_INSTANCE = 0x0100;
constexpr HINSTANCE PREVIOUS_INSTANCE = 0x0200;

struct State {
    backend::Backend* backend = nullptr;
    std::string data_directory;
    std::string windows_directory;
    InstanceLock lock;
    bool started = false;
};

State s_state;

std::string lock_file_name(const MODULERESOURCES* resources)
{
    std::string name = resources && resources->moduleName ? resources->moduleName : "";
    if (name.empty()) {
        name = "module";
    }
    for (char& c : name) {
        c = static_cast<char>(ansi_lower(static_cast<uint8_t>(c)));
    }
    return native_path(name) + ".lock";
}

// A reader needs a directory to read, but not one that is there yet: missing, it reads as
// empty.
bool usable(const std::string& dir, WindowsDirectoryUse use)
{
    if (use == WindowsDirectoryUse::owner) {
        return make_private_directory(dir);
    }
    if (dir.empty()) {
        return false;
    }
    struct stat info {};
    return stat(dir.c_str(), &info) == 0 ? S_ISDIR(info.st_mode) : errno == ENOENT;
}

}  // namespace

bool start(const StartOptions& options)
{
    stop();
    // A write past the file-size limit then fails like any other write instead of ending the
    // process and leaving its temporary file behind.
    std::signal(SIGXFSZ, SIG_IGN);
    // Both are fixed now, against the directory the program was started in.
    const std::string dir = absolute_path(locate_windows_directory());
    if (!usable(dir, options.windows_directory_use)) {
        return false;
    }
    s_state.backend = options.backend;
    s_state.data_directory = absolute_path(options.data_directory);
    s_state.windows_directory = dir;
    s_state.started = true;
    clock::reset();
    set_module_resources(options.resources);
    // Without a lock (a file system that has none) the process runs as the only instance.
    if (options.windows_directory_use == WindowsDirectoryUse::owner) {
        s_state.lock.acquire(dir + "/" + lock_file_name(options.resources));
    }
    return true;
}

void stop()
{
    if (!s_state.started) {
        return;
    }
    s_state.lock.release();
    close_open_files();
    profile::forget_texts();
    global_memory::release_all();
    reset_modules();
    set_module_resources(nullptr);
    s_state.backend = nullptr;
    s_state.data_directory.clear();
    s_state.windows_directory.clear();
    s_state.started = false;
}

backend::Backend& platform_backend()
{
    assert(s_state.backend != nullptr);
    return *s_state.backend;
}

bool has_backend()
{
    return s_state.backend != nullptr;
}

HINSTANCE module_instance()
{
    return s_state.started ? MODULE_INSTANCE : 0;
}

HINSTANCE previous_instance()
{
    return s_state.lock.others_running() ? PREVIOUS_INSTANCE : 0;
}

const std::string& data_directory()
{
    return s_state.data_directory;
}

const std::string& windows_directory()
{
    return s_state.windows_directory;
}

}  // namespace kernel

UINT WINAPI GetWindowsDirectory(LPSTR buffer, UINT size)
{
    const std::string path =
        kernel::api_path(kernel::windows_directory()).value_or(kernel::windows_directory());
    if (path.size() + 1 > size || !buffer) {
        return static_cast<UINT>(std::min<size_t>(path.size() + 1, 0xFFFF));
    }
    std::copy(path.begin(), path.end(), buffer);
    buffer[path.size()] = '\0';
    return static_cast<UINT>(path.size());
}
