// The summary a run ends with: what was found, taken and made, what was skipped, the calendar
// of the months that have a photo, and the photo folder.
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

struct RunReport {
    size_t jpeg = 0;     // photos found, JPEG files
    size_t png = 0;      // and PNG files
    size_t folders = 0;  // searched
    size_t kept = 0;     // photos of the last run kept, their sources not readable now
    size_t taken = 0;
    bool dry_run = false;
    bool shuffle = false;
    std::optional<uint64_t> untold_seed;  // a random choice's seed that the user did not give
    size_t made = 0;
    size_t removed = 0;
    size_t converted = 0;
    size_t known = 0;  // JPEG files taken as the last run saw them
    std::array<size_t, FILE_KIND_COUNT> skipped{};
    std::vector<PhotoDate> taken_dates;
    std::string folder;
};

// The summary's lines, without their newlines.
std::vector<std::string> report_lines(const RunReport& report);

// One line a year, oldest first: "2026: Jan Feb ... Jul ... ... ...", a month without a photo
// shown as "...".
std::vector<std::string> calendar_lines(const std::vector<PhotoDate>& dates);

// "1 HEIC/HEIF, 2 not a photo": the skipped files by kind; empty when none was skipped.
std::string skipped_text(const std::array<size_t, FILE_KIND_COUNT>& skipped);

}  // namespace vornelix_photos
