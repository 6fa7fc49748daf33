// The profile functions over the files of the file system: read the whole file for every call
// (answering from the last text known while it cannot be read), change it under the file's lock
// through a complete new file renamed over the old one.
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "file_lock.h"
#include "kernel/file_io.h"
#include "kernel/paths.h"
#include "kernel/profile_text.h"
#include "profile_cache.h"
#include "win16/kernel.h"

namespace {

using namespace kernel;

constexpr const char* WIN_INI = "win.ini";

std::string text_of(LPCSTR file)
{
    return profile::current_text(profile_file_path(file));
}

// Copies up to size - 1 bytes and a NUL, stopping at a NUL inside the value.
int16_t copy_out(std::string_view value, LPSTR buffer, int16_t size)
{
    value = value.substr(0, std::min(value.find('\0'), value.size()));
    const size_t n = std::min(value.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, value.data(), n);
    buffer[n] = '\0';
    return static_cast<int16_t>(n);
}

// A list of names, each ending in a NUL and the list in one more; cut at a whole name.
int16_t copy_names(const std::vector<std::string_view>& names, LPSTR buffer, int16_t size)
{
    size_t used = 0;
    for (std::string_view name : names) {
        name = name.substr(0, std::min(name.find('\0'), name.size()));
        // Room for the name, its NUL and the list's NUL.
        if (used + name.size() + 2 > static_cast<size_t>(size)) {
            break;
        }
        std::memcpy(buffer + used, name.data(), name.size());
        used += name.size();
        buffer[used++] = '\0';
    }
    buffer[used] = '\0';
    return static_cast<int16_t>(used);
}

// The changed text, or nothing when the arguments cannot be written.
std::optional<std::string> changed(std::string_view text, LPCSTR section, LPCSTR key, LPCSTR value)
{
    if (!key) {
        if (!profile::writable(section, "x")) {
            return std::nullopt;
        }
        return profile::erase_section(text, section);
    }
    if (!profile::writable(section, key)) {
        return std::nullopt;
    }
    if (!value) {
        return profile::erase_key(text, section, key);
    }
    if (!profile::writable_value(value)) {
        return std::nullopt;
    }
    return profile::set_value(text, section, key, value);
}

}  // namespace

UINT WINAPI GetPrivateProfileInt(LPCSTR section, LPCSTR key, int16_t defaultValue, LPCSTR file)
{
    if (!section || !key || !file) {
        return static_cast<UINT>(defaultValue);
    }
    const std::string text = text_of(file);
    const auto value = profile::find_value(text, section, key);
    return value ? profile::parse_integer(*value) : static_cast<UINT>(defaultValue);
}

int16_t WINAPI GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue,
                                       LPSTR buffer, int16_t size, LPCSTR file)
{
    if (!buffer || size <= 0 || !file) {
        return 0;
    }
    const std::string text = text_of(file);
    if (!section) {
        return copy_names(profile::section_names(text), buffer, size);
    }
    if (!key) {
        return copy_names(profile::key_names(text, section), buffer, size);
    }
    const auto value = profile::find_value(text, section, key);
    return copy_out(value ? *value : std::string_view(defaultValue ? defaultValue : ""), buffer,
                    size);
}

BOOL WINAPI WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file)
{
    if (!file) {
        return FALSE;
    }
    if (!section) {
        // Windows flushes its cache on this call; every call here goes to the file already.
        return key || value ? FALSE : TRUE;
    }
    const std::string path = profile_file_path(file);
    const std::string target = link_target(path);
    // Held from the read to the rename, so that no other writer's change is lost in between.
    const FileLock lock(lock_path_of(target));
    if (!lock.held()) {
        return FALSE;
    }
    std::string text;
    if (read_whole_file(target, text) == ReadResult::Failed) {
        return FALSE;
    }
    auto result = changed(text, section, key, value);
    if (!result || !replace_file(target, *result)) {
        return FALSE;
    }
    profile::remember_text(path, std::move(*result));
    return TRUE;
}

UINT WINAPI GetProfileInt(LPCSTR section, LPCSTR key, int16_t defaultValue)
{
    return GetPrivateProfileInt(section, key, defaultValue, WIN_INI);
}

int16_t WINAPI GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer,
                                int16_t size)
{
    return GetPrivateProfileString(section, key, defaultValue, buffer, size, WIN_INI);
}

BOOL WINAPI WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value)
{
    return WritePrivateProfileString(section, key, value, WIN_INI);
}
