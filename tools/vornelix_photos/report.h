// The summary a run ends with: the counts and the calendar of the months that have a photo.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "names/photo_date.h"
#include "walk/photo_kind.h"

namespace vornelix_photos {

// One line a year, oldest first: "2026: Jan Feb ... Jul ... ... ...", a month without a photo
// shown as "...".
std::vector<std::string> calendar_lines(const std::vector<PhotoDate>& dates);

// "1 HEIC/HEIF, 2 not a photo": the skipped files by kind; empty when none was skipped.
std::string skipped_text(const std::array<size_t, FILE_KIND_COUNT>& skipped);

}  // namespace vornelix_photos
