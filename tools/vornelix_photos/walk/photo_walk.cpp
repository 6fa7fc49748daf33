// The walk: folders by their device and inode, so that none is entered twice whichever link
// leads to it; an entry that cannot be read is noted and the walk goes on.
#include "walk/photo_walk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <set>
#include <utility>

namespace vornelix_photos {
namespace {

using Identity = std::pair<dev_t, ino_t>;

class Walk {
public:
    Walk(const WalkOptions& options, WalkResult& result) : m_options(options), m_result(result)
    {
        struct stat info {};
        if (!options.skipped_folder.empty() && stat(options.skipped_folder.c_str(), &info) == 0)
            m_entered.insert({info.st_dev, info.st_ino});
    }

    void visit(const std::string& path)
    {
        struct stat info {};
        if (stat(path.c_str(), &info) != 0) {
            unreadable(path, errno);
            return;
        }
        if (S_ISDIR(info.st_mode))
            enter(path, info);
        else if (S_ISREG(info.st_mode))
            take(path, info);
    }

private:
    void unreadable(const std::string& path, int error)
    {
        m_result.unreadable.push_back({path, std::strerror(error)});
    }

    void take(const std::string& path, const struct stat& info)
    {
        if (!m_files.insert({info.st_dev, info.st_ino}).second) return;
        m_result.files.push_back({path, info.st_size, info.st_mtim});
    }

    void enter(const std::string& path, const struct stat& info)
    {
        if (!m_entered.insert({info.st_dev, info.st_ino}).second) return;
        std::unique_ptr<DIR, int (*)(DIR*)> folder(opendir(path.c_str()), closedir);
        if (!folder) {
            unreadable(path, errno);
            return;
        }
        ++m_result.folders;
        if (m_options.entering) m_options.entering(path, m_result.files.size());
        // Names in order, so that the walk and its messages are the same on every run.
        std::vector<std::string> names;
        errno = 0;
        while (const dirent* entry = readdir(folder.get())) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        if (errno != 0) unreadable(path, errno);
        folder.reset();
        std::sort(names.begin(), names.end());
        const std::string prefix = path.ends_with('/') ? path : path + "/";
        for (const std::string& name : names) visit(prefix + name);
    }

    const WalkOptions& m_options;
    WalkResult& m_result;
    std::set<Identity> m_entered;
    std::set<Identity> m_files;
};

// Whether a folder lists anything besides "." and "..".
bool holds_anything(DIR* folder)
{
    while (const dirent* entry = readdir(folder)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            return true;
    }
    return false;
}

}  // namespace

std::string source_problem(const std::string& source)
{
    struct stat info {};
    if (stat(source.c_str(), &info) != 0) return std::strerror(errno);
    if (S_ISDIR(info.st_mode)) {
        std::unique_ptr<DIR, int (*)(DIR*)> folder(opendir(source.c_str()), closedir);
        if (!folder) return std::strerror(errno);
        return holds_anything(folder.get()) ? std::string()
                                            : "the folder is empty (is its disk mounted?)";
    }
    if (!S_ISREG(info.st_mode)) return "neither a folder nor a file";
    // Without blocking, in case a FIFO has taken the file's place since.
    const int fd = open(source.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::strerror(errno);
    close(fd);
    return {};
}

WalkResult walk_sources(const std::vector<std::string>& sources, const WalkOptions& options)
{
    WalkResult result;
    Walk walk(options, result);
    for (const std::string& source : sources) walk.visit(source);
    return result;
}

}  // namespace vornelix_photos
