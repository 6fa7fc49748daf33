// The walk: folders by their device and inode, so that none is entered twice whichever link
// leads to it; an entry that cannot be read is noted and the walk goes on. A folder's entries
// that it lists as regular files are only noted as they are met; their sizes and times are
// taken on the workers once the walk is done, and the files then taken in the order they were
// met.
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

#include "work_pool.h"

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
            m_met.push_back({path, info, 0, true});
    }

    // Takes the sizes and times not taken yet, then each file met once, in the order met.
    void take_files()
    {
        std::vector<MetFile*> unstated;
        for (MetFile& file : m_met)
            if (!file.stated) unstated.push_back(&file);
        run_on_workers(unstated.size(), m_options.workers, [&](size_t i) {
            MetFile& file = *unstated[i];
            if (stat(file.path.c_str(), &file.info) != 0) file.error = errno;
        });
        for (const MetFile& file : m_met) {
            if (file.error != 0)
                unreadable(file.path, file.error);
            else if (S_ISREG(file.info.st_mode) &&
                     m_files.insert({file.info.st_dev, file.info.st_ino}).second)
                m_result.files.push_back({file.path, file.info.st_size, file.info.st_mtim});
        }
    }

private:
    struct MetFile {
        std::string path;
        struct stat info {};
        int error = 0;
        bool stated = false;  // its status taken during the walk
    };

    void unreadable(const std::string& path, int error)
    {
        m_result.unreadable.push_back({path, std::strerror(error)});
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
        if (m_options.entering) m_options.entering(path, m_met.size());
        // Names in order, so that the walk and its messages are the same on every run.
        std::vector<std::pair<std::string, unsigned char>> entries;
        errno = 0;
        while (const dirent* entry = readdir(folder.get())) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") entries.emplace_back(name, entry->d_type);
        }
        if (errno != 0) unreadable(path, errno);
        folder.reset();
        std::sort(entries.begin(), entries.end());
        const std::string prefix = path.ends_with('/') ? path : path + "/";
        for (const auto& [name, type] : entries) {
            // A link, or an entry of a file system that does not tell the type, is looked up
            // now: it may be a folder. Devices, pipes and sockets are no photos.
            if (type == DT_REG)
                m_met.push_back({prefix + name});
            else if (type == DT_DIR || type == DT_LNK || type == DT_UNKNOWN)
                visit(prefix + name);
        }
    }

    const WalkOptions& m_options;
    WalkResult& m_result;
    std::set<Identity> m_entered;
    std::set<Identity> m_files;
    std::vector<MetFile> m_met;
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
    walk.take_files();
    return result;
}

}  // namespace vornelix_photos
