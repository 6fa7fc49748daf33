/*
 * Converts file names between the API's form and the native one, and finds or creates the
 * directories they lie in. A profile name passes has_directory first: with a directory it is only
 * converted by native_path, without one it is also put under windows_directory().
 */
#include "kernel/paths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "kernel/code_pages.h"

namespace kernel {

namespace {

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string home_directory()
{
    std::string home = environment("HOME");
    if (home.empty()) {
        if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) {
            home = entry->pw_dir;
        }
    }
    return home;
}

bool has_drive_prefix(std::string_view path)
{
    return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

bool is_directory(const std::string& native)
{
    struct stat info {};
    return stat(native.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

std::string locate_windows_directory()
{
    // An override is taken as it stands, even when relative. With HOME=/home/u and neither
    // variable set, the result is /home/u/.config/vornelix.
    std::string dir = environment("VORNELIX_WINDIR");
    if (dir.empty()) {
        // A relative XDG_CONFIG_HOME is to be ignored, as the base directory rules say.
        std::string config = environment("XDG_CONFIG_HOME");
        if (config.empty() || config[0] != '/') {
            const std::string home = home_directory();
            if (home.empty()) {
                return {};
            }
            config = home + "/.config";
        }
        dir = config + "/vornelix";
    }
    // The size test keeps "/" from becoming empty.
    while (dir.size() > 1 && dir.back() == '/') {
        dir.pop_back();
    }
    return dir;
}

std::string absolute_path(const std::string& native)
{
    if (native.empty() || native[0] == '/') {
        return native;
    }
    char cwd[PATH_MAX];
    if (!getcwd(cwd, sizeof cwd)) {
        return native;
    }
    std::string_view rest(native);
    while (rest.substr(0, 2) == "./") {
        rest.remove_prefix(2);
    }
    std::string path(cwd);
    // In /a, "./x" gives "/a/x" and "." gives "/a"; "../x" stays unresolved as "/a/../x".
    if (!rest.empty() && rest != ".") {
        path += (path == "/" ? "" : "/") + std::string(rest);
    }
    return path;
}

bool make_private_directory(const std::string& native)
{
    if (native.empty()) {
        return false;
    }
    if (is_directory(native)) {
        return true;
    }
    const size_t slash = native.find_last_of('/');
    // Parents come first, by recursion; slash > 0 ends it below the root, as for "/a".
    if (slash != std::string::npos && slash > 0 &&
        !make_private_directory(native.substr(0, slash))) {
        return false;
    }
    // EEXIST may mean that another process was quicker, or that a file has the name; the last test
    // tells them apart.
    return (mkdir(native.c_str(), 0700) == 0 || errno == EEXIST) && is_directory(native);
}

std::string native_path(std::string_view api)
{
    std::string path(api);
    if (has_drive_prefix(path)) {
        path.erase(0, 2);
        // "c:\a.ini" gives "/a.ini"; "c:a.ini" and "c:" get the missing slash, so they too start
        // at the root.
        if (path.empty() || (path[0] != '\\' && path[0] != '/')) {
            path.insert(0, "/");
        }
    }
    for (char& c : path) {
        if (c == '\\') {
            c = '/';
        }
    }
    return ansi_to_utf8(path);
}

std::optional<std::string> api_path(std::string_view native)
{
    return utf8_to_ansi(native);
}

bool has_directory(std::string_view api)
{
    return has_drive_prefix(api) || api.find_first_of("\\/") != std::string_view::npos;
}

// "sub\a.ini" has a directory and so is taken against the current directory, not the Windows
// directory.
std::string profile_file_path(std::string_view api_name)
{
    if (has_directory(api_name)) {
        return native_path(api_name);
    }
    return windows_directory() + "/" + native_path(api_name);
}

}  // namespace kernel
