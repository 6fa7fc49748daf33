// The summary a run ends with: the photos found of each kind, taken and skipped, the files that
// are no photos, what was chosen and made, the calendar of the photos each month has, and the
// photo folder.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "names/photo_date.h"
#include "walk/photo_kind.h"

namespace vornelix_photos {

// What became of the photos of one kind.
struct KindTally {
    size_t taken = 0;
    size_t damaged = 0;     // truncated or corrupt JPEG files, photos that could not be converted
    size_t no_decoder = 0;  // HEIC/HEIF and AVIF photos that this machine cannot decode
};

struct RunReport {
    std::array<KindTally, PHOTO_KIND_COUNT> kinds{};  // by FileKind
    size_t not_photos = 0;                            // files that are no photos
    size_t unreadable = 0;                            // files and folders that could not be read
    size_t folders = 0;                               // searched
    size_t kept = 0;  // photos of the last run kept, their sources not readable now
    size_t chosen = 0;
    bool dry_run = false;
    bool shuffle = false;
    std::optional<uint64_t> untold_seed;  // a random choice's seed that the user did not give
    size_t made = 0;
    size_t removed = 0;
    size_t converted = 0;
    size_t known = 0;  // JPEG files taken as the last run saw them
    std::vector<PhotoDate> chosen_dates;
    std::string folder;
};

// The summary's lines, without their newlines.
std::vector<std::string> report_lines(const RunReport& report);

// One line a year, oldest first: "2026: Jan 3 Feb 1 ... Apr 12 ...", the photos of each month,
// a month without a photo shown as "...".
std::vector<std::string> calendar_lines(const std::vector<PhotoDate>& dates);

}  // namespace vornelix_photos
