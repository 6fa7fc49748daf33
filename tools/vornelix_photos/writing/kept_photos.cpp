// A photo is unseen when its source, or a folder above it, is among the paths the survey could
// not read. Its date is the one its name carries, so that the choice treats it as the last run
// did.
#include "writing/kept_photos.h"

#include <algorithm>
#include <string_view>

#include "names/photo_names.h"

namespace vornelix_photos {
namespace {

bool under_unread(std::string_view source, const std::set<std::string>& unread)
{
    for (size_t end = source.size(); end != std::string_view::npos && end > 0;
         end = source.rfind('/', end - 1)) {
        if (unread.contains(std::string(source.substr(0, end)))) return true;
    }
    return false;
}

}  // namespace

std::vector<Photo> with_unseen_photos(const Survey& survey, const std::vector<ManifestEntry>& made)
{
    std::vector<Photo> photos = survey.photos;
    if (survey.unread.empty()) return photos;
    std::set<std::string_view> found;
    for (const Photo& photo : survey.photos) found.insert(photo.source);
    for (const ManifestEntry& entry : made) {
        if (found.contains(entry.source) || !under_unread(entry.source, survey.unread)) continue;
        Photo photo;
        photo.source = entry.source;
        photo.kind = FileKind::Unreadable;  // now; it stays as `kept` says it was made
        photo.date = date_of_name(entry.name).value_or(local_date(entry.mtime / 1'000'000'000));
        photo.size = entry.size;
        photo.mtime = entry.mtime;
        photo.kept = entry;
        photos.push_back(std::move(photo));
    }
    std::sort(photos.begin(), photos.end(), in_date_order);
    return photos;
}

}  // namespace vornelix_photos
