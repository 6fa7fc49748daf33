// The walk through the sources: every regular file under each folder, folders reached through
// symbolic links included but none entered twice (so a link loop ends), files reached twice
// (through links, or as two sources) taken once.
#pragma once

#include <sys/types.h>

#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace vornelix_photos {

struct FoundFile {
    std::string path;  // absolute, as the walk reached it
    off_t size = 0;
    timespec modified{};
};

struct Unreadable {
    std::string path;
    std::string reason;
};

struct WalkResult {
    std::vector<FoundFile> files;
    std::vector<Unreadable> unreadable;
    size_t folders = 0;
};

struct WalkOptions {
    // A folder that is never entered (the destination, when it lies inside a source).
    std::string skipped_folder;
    // Called as each folder is entered, with the count of files found so far.
    std::function<void(const std::string& folder, size_t files)> entering;
    // The threads that take the sizes and times of the files found.
    size_t workers = 1;
};

// Why a source cannot be searched ("No such file or directory", "Permission denied"); empty
// for a folder that can be listed or a file that can be read.
std::string source_problem(const std::string& source);

// Sources are folders or files; a source that does not exist is unreadable.
WalkResult walk_sources(const std::vector<std::string>& sources, const WalkOptions& options);

}  // namespace vornelix_photos
