// The reading that the survey needs of each file it does not know from the last run, spread over
// the workers: the file's kind by its first bytes; for a JPEG file its scan and its EXIF date, for
// a photo of a kind that is converted whether this machine decodes it and its EXIF date.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "names/photo_date.h"
#include "walk/photo_kind.h"

namespace vornelix_photos {

struct FileLook {
    FileKind kind = FileKind::NotAPhoto;  // a JPEG file's as its scan tells: whole or not
    bool converted = false;               // a photo of a kind converted, which this machine decodes
    std::string problem;                  // why it is unreadable, or what is wrong with a JPEG
    std::optional<PhotoDate> date;        // the EXIF date of a JPEG file or a photo converted
};

// Opens the file once for its first bytes and, when it starts as a JPEG file, for its scan; a
// photo of a kind that is converted is read for its EXIF payload by its kind's reader.
FileLook look_at_file(const std::string& path);

// look_at_file of each path on the workers, in the order of the paths; `looked_at` is told the
// count finished so far.
std::vector<FileLook> look_at_files(const std::vector<const std::string*>& paths, size_t workers,
                                    const std::function<void(size_t)>& looked_at);

}  // namespace vornelix_photos
