// The photos of the last run that this run could not see because a folder or file on the way to
// them could not be read (a folder without permission, a link to a disk that is not mounted):
// they are not gone, so they stay in the photo folder as they were made.
#pragma once

#include <vector>

#include "walk/photo_survey.h"
#include "writing/manifest.h"

namespace vornelix_photos {

// The photos found and those of `made` whose source lies in or under a path the survey could not
// read, in date order; the latter carry their entry as `kept`.
std::vector<Photo> with_unseen_photos(const Survey& survey, const std::vector<ManifestEntry>& made);

}  // namespace vornelix_photos
