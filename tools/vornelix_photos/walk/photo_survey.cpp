// Each file's first bytes tell its kind; a JPEG file's scan then tells whether it is whole (a
// truncated photo is skipped, not shown as a grey half), and its EXIF segment gives its date. A
// photo of a kind that is converted is dated by its EXIF payload, read without decoding it;
// whether it is whole shows when it is converted. Only whole JPEG files are remembered for the
// next run: a broken one is read, and named with its fault, every time.
#include "walk/photo_survey.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <tuple>

#include "walk/parallel_survey.h"

namespace vornelix_photos {
namespace {

int64_t nanoseconds(const timespec& when)
{
    return int64_t(when.tv_sec) * 1'000'000'000 + when.tv_nsec;
}

}  // namespace

Survey survey_files(const WalkResult& walk, const std::vector<SeenJpeg>& last_seen, size_t workers,
                    const std::function<void(size_t)>& looked_at)
{
    std::map<std::string_view, const SeenJpeg*> known;
    for (const SeenJpeg& seen : last_seen) known[seen.source] = &seen;
    // The files the last run saw as they are now are known; the others are read first, on the
    // workers, and taken below in the walk's order.
    std::vector<const SeenJpeg*> unchanged(walk.files.size());
    std::vector<const std::string*> to_read;
    for (size_t i = 0; i < walk.files.size(); ++i) {
        const FoundFile& file = walk.files[i];
        const auto found = known.find(file.path);
        if (found != known.end() && found->second->size == file.size &&
            found->second->mtime == nanoseconds(file.modified))
            unchanged[i] = found->second;
        else
            to_read.push_back(&file.path);
    }
    const size_t unread = walk.files.size() - to_read.size();
    const std::vector<FileLook> looks = look_at_files(to_read, workers, [&](size_t done) {
        if (looked_at) looked_at(unread + done);
    });
    size_t next_look = 0;
    Survey survey;
    for (const Unreadable& entry : walk.unreadable) {
        ++survey.skipped[size_t(FileKind::Unreadable)];
        survey.problems.push_back(entry);
        survey.unread.insert(entry.path);
    }
    for (size_t i = 0; i < walk.files.size(); ++i) {
        const FoundFile& file = walk.files[i];
        const int64_t size = file.size;
        const int64_t mtime = nanoseconds(file.modified);
        FileKind kind = FileKind::Jpeg;
        bool converted = false;
        std::string reason;
        std::optional<PhotoDate> date;
        if (unchanged[i]) {
            date = unchanged[i]->date;
            ++survey.known;
        } else {
            const FileLook& look = looks[next_look++];
            kind = look.kind;
            converted = look.converted;
            reason = look.problem;
            date = look.date;
        }
        if (kind == FileKind::Jpeg) survey.seen.push_back({file.path, size, mtime, date});
        if (kind != FileKind::Jpeg && !converted) {
            ++survey.skipped[size_t(kind)];
            if (kind == FileKind::Unreadable) survey.unread.insert(file.path);
            if (!reason.empty())
                survey.problems.push_back({file.path, kind == FileKind::Unreadable
                                                          ? reason
                                                          : "a JPEG file that " + reason});
            continue;
        }
        Photo photo;
        photo.source = file.path;
        photo.kind = kind;
        photo.date = date ? *date : local_date(file.modified.tv_sec);
        photo.size = size;
        photo.mtime = mtime;
        survey.photos.push_back(std::move(photo));
    }
    std::sort(survey.photos.begin(), survey.photos.end(), in_date_order);
    return survey;
}

bool in_date_order(const Photo& a, const Photo& b)
{
    return std::tie(a.date, a.source) < std::tie(b.date, b.source);
}

}  // namespace vornelix_photos
