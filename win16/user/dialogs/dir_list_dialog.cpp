// DlgDirList and DlgDirSelect: a dialog's list box shows the files and subdirectories of a
// directory, which becomes the current one, and its static control shows that directory's
// full path. Paths are the API's: a backslash is a separator and a drive prefix stands for the
// root. Letter case is kept, as POSIX file systems tell it apart.
#include <dirent.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>

#include "dialogs/dir_list.h"
#include "kernel/code_pages.h"
#include "kernel/paths.h"
#include "win16/far_pointer.h"
#include "win16/kernel.h"
#include "win16/user.h"

namespace {

bool is_directory(const std::string& native)
{
    struct stat info {};
    return !native.empty() && stat(native.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

struct Split {
    std::string directory;  // API form; empty for the current directory
    std::string pattern;
};

Split split_path(const std::string& path)
{
    if (path.empty() || is_directory(kernel::native_path(path))) {
        return Split{path, "*.*"};
    }
    size_t start = path.size() >= 2 && path[1] == ':' ? 2 : 0;
    size_t separator = path.find_last_of("\\/");
    if (separator == std::string::npos || separator < start) {
        if (start == 2) {
            return Split{path.substr(0, 2) + "\\", path.substr(2)};
        }
        return Split{"", path};
    }
    return Split{path.substr(0, separator + 1), path.substr(separator + 1)};
}

// The full API path of a native directory; empty when it cannot be named in Windows-1252.
std::string api_directory(const std::string& native)
{
    std::unique_ptr<char, void (*)(void*)> resolved(realpath(native.c_str(), nullptr), free);
    if (!resolved) {
        return {};
    }
    return kernel::api_path(resolved.get()).value_or(std::string());
}

// Makes the directory current when it can be read and named; nothing changes otherwise.
bool enter_directory(const std::string& api_directory_path, std::string& shown)
{
    std::string native = api_directory_path.empty() ? "." : kernel::native_path(api_directory_path);
    std::unique_ptr<DIR, int (*)(DIR*)> probe(opendir(native.c_str()), closedir);
    if (!probe) {
        return false;
    }
    shown = api_directory(native);
    return !shown.empty() && chdir(native.c_str()) == 0;
}

void fill_list(HWND dialog, int16_t list_id, const std::string& pattern, UINT type)
{
    SendDlgItemMessage(dialog, list_id, LB_RESETCONTENT, 0, 0);
    type &= ~DDL_POSTMSGS;
    if (type == DDL_DRIVES) {
        type |= DDL_EXCLUSIVE;
    }
    if (!(type & DDL_DIRECTORY)) {
        SendDlgItemMessage(dialog, list_id, LB_DIR, type, PtrToLParam(pattern.c_str()));
        return;
    }
    if (!(type & DDL_EXCLUSIVE)) {
        SendDlgItemMessage(dialog, list_id, LB_DIR, type & ~(DDL_DIRECTORY | DDL_DRIVES),
                           PtrToLParam(pattern.c_str()));
    }
    SendDlgItemMessage(dialog, list_id, LB_DIR,
                       (type & (DDL_DIRECTORY | DDL_DRIVES)) | DDL_EXCLUSIVE, PtrToLParam("*.*"));
}

bool exists(const std::string& native)
{
    struct stat info {};
    return stat(native.c_str(), &info) == 0;
}

// A last part without wildcards names one entry; when nothing has that name, the path names a
// directory that is not there rather than a pattern that matches nothing.
bool names_something(const std::string& path, const Split& split)
{
    bool wildcard = split.pattern.find_first_of("*?") != std::string::npos;
    return wildcard || split.pattern.empty() || exists(kernel::native_path(path));
}

}  // namespace

int16_t WINAPI DlgDirList(HWND dialog, LPSTR pathSpec, int16_t listBoxId, int16_t staticId,
                          UINT fileType)
{
    std::string path = pathSpec != nullptr ? pathSpec : "";
    Split split = split_path(path);
    if (!names_something(path, split)) {
        return 0;
    }
    if (split.pattern.empty()) {
        split.pattern = "*.*";
    }
    std::string shown;
    if (!enter_directory(split.directory, shown)) {
        return 0;
    }
    // The pattern is written back in upper case where the caller's text had room for it.
    std::string pattern = split.pattern;
    AnsiUpper(pattern.data());
    if (pathSpec != nullptr && pattern.size() <= path.size()) {
        std::memcpy(pathSpec, pattern.c_str(), pattern.size() + 1);
    }
    if (listBoxId != 0) {
        fill_list(dialog, listBoxId, split.pattern, fileType);
    }
    if (staticId != 0) {
        SetDlgItemText(dialog, staticId, shown.c_str());
    }
    return TRUE;
}

BOOL WINAPI DlgDirSelectEx(HWND dialog, LPSTR buffer, int16_t size, int16_t listBoxId)
{
    LRESULT selection = SendDlgItemMessage(dialog, listBoxId, LB_GETCURSEL, 0, 0);
    if (buffer == nullptr || selection < 0) {
        return FALSE;
    }
    LRESULT length = SendDlgItemMessage(dialog, listBoxId, LB_GETTEXTLEN, selection, 0);
    if (length < 0) {
        return FALSE;
    }
    std::string entry(static_cast<size_t>(length) + 1, '\0');
    SendDlgItemMessage(dialog, listBoxId, LB_GETTEXT, selection, PtrToLParam(entry.data()));
    entry.resize(static_cast<size_t>(length));
    bool directory = entry.size() >= 2 && entry.front() == '[' && entry.back() == ']';
    std::string result = directory ? entry.substr(1, entry.size() - 2) + "\\" : entry;
    if (size <= 0 || result.size() + 1 > static_cast<size_t>(size)) {
        return FALSE;
    }
    std::memcpy(buffer, result.c_str(), result.size() + 1);
    return directory ? TRUE : FALSE;
}

BOOL WINAPI DlgDirSelect(HWND dialog, LPSTR buffer, int16_t listBoxId)
{
    return DlgDirSelectEx(dialog, buffer, DLGDIRSELECT_SIZE, listBoxId);
}
