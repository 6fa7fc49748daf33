// WinHelp: finds and reads the help file, then hands the document to the owner's viewer.
#include <filesystem>
#include <string>
#include <system_error>
#include <variant>

#include "help_file.h"
#include "help_path.h"
#include "help_viewer.h"
#include "kernel/code_pages.h"
#include "kernel/paths.h"
#include "kernel/runtime.h"
#include "win16/kernel.h"
#include "win16/user.h"

namespace {

// A name with a directory is taken as it is; a plain name is looked for in the Windows
// directory, then in the program's installed data directory.
std::optional<std::string> help_file_path(LPCSTR file)
{
    if (kernel::has_directory(file)) {
        const std::string path = kernel::native_path(file);
        std::error_code error;
        return std::filesystem::is_regular_file(path, error) ? std::optional(path) : std::nullopt;
    }
    return user::help::find_help_file(kernel::ansi_to_utf8(file),
                                      {kernel::windows_directory(), kernel::data_directory()});
}

// The document of the named file, or nothing when it cannot be found, read or understood.
std::optional<std::pair<std::string, user::help::Document>> load(LPCSTR file)
{
    if (!file || !*file) return std::nullopt;
    const auto path = help_file_path(file);
    if (!path) return std::nullopt;
    const auto text = user::help::read_help_text(*path);
    if (!text) return std::nullopt;
    auto parsed = user::help::parse_help_file(*text);
    if (auto* document = std::get_if<user::help::Document>(&parsed))
        return std::make_pair(*path, std::move(*document));
    return std::nullopt;
}

}  // namespace

BOOL WINAPI WinHelp(HWND owner, LPCSTR helpFile, UINT command, DWORD data)
{
    if (owner && !IsWindow(owner)) return FALSE;
    if (command == HELP_QUIT) {
        user::help::close_help(owner);
        return TRUE;
    }
    if (command != HELP_CONTEXT && command != HELP_CONTENTS && command != HELP_FORCEFILE)
        return FALSE;
    auto loaded = load(helpFile);
    if (!loaded) return FALSE;
    // A context that the file does not have opens its contents, as a reader would want.
    const uint32_t topic = command == HELP_CONTEXT ? data : loaded->second.contents;
    return user::help::show_help(owner, loaded->first, std::move(loaded->second), topic);
}
