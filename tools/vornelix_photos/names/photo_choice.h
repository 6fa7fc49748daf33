// Which photos go into the saver's folder. The saver shows the first 1000 names of its folder,
// so at most that many go in: by default the newest, or a random choice; either way at least
// one photo of every month that has any, so that the Calendar mode finds the month's photo.
#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <vector>

#include "names/photo_date.h"

namespace vornelix_photos {

inline constexpr size_t SAVER_PHOTO_LIMIT = 1000;

struct ChoiceOptions {
    size_t limit = SAVER_PHOTO_LIMIT;
    bool shuffle = false;
    uint64_t seed = 0;  // the random choice's seed, when shuffle
    // Indices of photos that may not be chosen (found damaged when they were converted). They
    // keep their place in the random order, so that leaving one out changes only its own place
    // in the choice.
    std::set<size_t> left_out = {};
};

// The indices (ascending) of the photos chosen among photos of these dates, which are in date
// order. With more months than the limit, the newest months keep their photo.
std::vector<size_t> choose_photos(const std::vector<PhotoDate>& dates,
                                  const ChoiceOptions& options);

}  // namespace vornelix_photos
