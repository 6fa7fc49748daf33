// The photos among the files found: each file's kind by its content, and each photo's date: its
// EXIF date, read without decoding the photo, else its modification time.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "names/photo_date.h"
#include "walk/photo_kind.h"
#include "walk/photo_walk.h"
#include "writing/manifest.h"

namespace vornelix_photos {

struct Photo {
    std::string source;
    FileKind kind = FileKind::Jpeg;  // a JPEG file is linked or copied, every other converted
    PhotoDate date;
    int64_t size = 0;
    int64_t mtime = 0;  // nanoseconds since the epoch
    // A photo of the last run that this run could not read: kept as the last run made it.
    std::optional<ManifestEntry> kept;
};

struct Survey {
    std::vector<Photo> photos;  // in date order, then by path
    // Files that are not taken, by kind: a HEIC/HEIF or AVIF photo only when this machine has no
    // decoder for it.
    std::array<size_t, FILE_KIND_COUNT> skipped{};
    std::vector<Unreadable> problems;  // every file skipped for a fault, with the reason
    std::set<std::string> unread;      // every folder and file that could not be read
    std::vector<SeenJpeg> seen;        // every whole JPEG file, for the next run
    size_t known = 0;                  // JPEG files taken from `seen` of the last run, unread
};

// Looks into each file found; a JPEG file that the last run saw whole, with the same size and
// modification time, is not read again. The files are read on `workers` threads; `looked_at` is
// told the count looked at so far.
Survey survey_files(const WalkResult& walk, const std::vector<SeenJpeg>& last_seen, size_t workers,
                    const std::function<void(size_t)>& looked_at);

// The order of Survey::photos: by date, then by path.
bool in_date_order(const Photo& a, const Photo& b);

}  // namespace vornelix_photos
