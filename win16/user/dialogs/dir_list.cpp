// The listing behind LB_DIR and DlgDirList, over the POSIX file system: names are converted to
// Windows-1252 and left out when it cannot hold them; DOS wildcards match without regard to
// letter case; names that begin with a dot count as hidden. There are no drives to list.
#include "dialogs/dir_list.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

#include "kernel/code_pages.h"
#include "win16/kernel.h"
#include "win16/user.h"

namespace user {
namespace {

std::string upper(std::string text)
{
    for (char& c : text) {
        c = static_cast<char>(kernel::ansi_upper(static_cast<uint8_t>(c)));
    }
    return text;
}

bool wildcard_match(const char* pattern, const char* name)
{
    for (; *pattern != 0; ++pattern, ++name) {
        if (*pattern == '*') {
            for (const char* rest = name;; ++rest) {
                if (wildcard_match(pattern + 1, rest)) {
                    return true;
                }
                if (*rest == 0) {
                    return false;
                }
            }
        }
        if (*name == 0 || (*pattern != '?' && *pattern != *name)) {
            return false;
        }
    }
    return *name == 0;
}

// As in DOS, "x.*" also matches a name "x" that has no extension, so "*.*" matches every name.
bool matches(const std::string& pattern, const std::string& name)
{
    std::string p = upper(pattern);
    std::string n = upper(name);
    if (wildcard_match(p.c_str(), n.c_str())) {
        return true;
    }
    bool any_extension = p.size() >= 2 && p.compare(p.size() - 2, 2, ".*") == 0;
    return any_extension && n.find('.') == std::string::npos &&
           wildcard_match(p.substr(0, p.size() - 2).c_str(), n.c_str());
}

bool at_root()
{
    struct stat here {};
    struct stat root {};
    return stat(".", &here) == 0 && stat("/", &root) == 0 && here.st_dev == root.st_dev &&
           here.st_ino == root.st_ino;
}

struct Listed {
    bool file = false;
    bool directory = false;
};

enum class Kind { Other, File, Directory };

// The kind that readdir tells saves a stat call for each name; links and file systems that do
// not tell are asked.
Kind kind_of(const dirent& entry)
{
    if (entry.d_type == DT_REG) {
        return Kind::File;
    }
    if (entry.d_type == DT_DIR) {
        return Kind::Directory;
    }
    struct stat info {};
    if (stat(entry.d_name, &info) != 0) {
        return Kind::Other;
    }
    return S_ISDIR(info.st_mode)   ? Kind::Directory
           : S_ISREG(info.st_mode) ? Kind::File
                                   : Kind::Other;
}

Listed classify(const dirent& entry, const std::string& ansi, bool hidden, UINT type)
{
    if (hidden && !(type & DDL_HIDDEN)) {
        return {};
    }
    Kind kind = kind_of(entry);
    if (kind == Kind::Directory) {
        return Listed{false, (type & DDL_DIRECTORY) != 0};
    }
    if (kind != Kind::File || (ansi.front() == '[' && ansi.back() == ']')) {
        return {};
    }
    if (!(type & DDL_EXCLUSIVE)) {
        return Listed{true, false};
    }
    bool read_only = access(entry.d_name, W_OK) != 0;
    bool wanted = (read_only && (type & DDL_READONLY)) || (hidden && (type & DDL_HIDDEN)) ||
                  (type & DDL_ARCHIVE) || (!read_only && !hidden && type == DDL_EXCLUSIVE);
    return Listed{wanted, false};
}

}  // namespace

std::optional<std::vector<std::string>> directory_entries(const std::string& pattern,
                                                          UINT file_type)
{
    std::unique_ptr<DIR, int (*)(DIR*)> directory(opendir("."), closedir);
    if (!directory) {
        return std::nullopt;
    }
    std::vector<std::string> entries;
    bool root = at_root();
    while (dirent* entry = readdir(directory.get())) {
        std::string native = entry->d_name;
        if (native == "." || (native == ".." && root)) {
            continue;
        }
        std::optional<std::string> ansi = kernel::utf8_to_ansi(native);
        if (!ansi || ansi->empty() || ansi->size() > MAX_LISTED_NAME) {
            continue;
        }
        // Only the parent is listed whatever the pattern, so no other name that fails it needs
        // the calls that classify it.
        bool parent = native == "..";
        if (!parent && !matches(pattern, *ansi)) {
            continue;
        }
        Listed listed = classify(*entry, *ansi, !parent && native[0] == '.', file_type);
        if (listed.directory) {
            entries.push_back("[" + *ansi + "]");
        } else if (listed.file) {
            entries.push_back(*ansi);
        }
    }
    return entries;
}

}  // namespace user
