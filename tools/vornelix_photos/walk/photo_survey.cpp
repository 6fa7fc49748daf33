// Each file's first bytes tell its kind; a JPEG file is then read through to its end (a
// truncated photo is skipped, not shown as a grey half), and its EXIF segment gives its date. A
// photo of a kind that is converted is dated by its EXIF payload, read without decoding it;
// whether it is whole shows when it is converted. Only whole JPEG files are remembered for the
// next run: a broken one is read, and named with its fault, every time.
#include "walk/photo_survey.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <string_view>
#include <tuple>

#include "conversion/convert_to_jpeg.h"
#include "walk/jpeg_scan.h"

namespace vornelix_photos {
namespace {

// The kind by the first bytes; Unreadable with the reason when the file cannot be read.
FileKind head_kind(const std::string& path, std::string& reason)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        reason = std::strerror(errno);
        return FileKind::Unreadable;
    }
    uint8_t head[HEAD_SIZE];
    ssize_t n;
    do {
        n = read(fd, head, sizeof head);
    } while (n < 0 && errno == EINTR);
    const int error = errno;
    close(fd);
    if (n < 0) {
        reason = std::strerror(error);
        return FileKind::Unreadable;
    }
    return kind_of_head({head, size_t(n)});
}

int64_t nanoseconds(const timespec& when)
{
    return int64_t(when.tv_sec) * 1'000'000'000 + when.tv_nsec;
}

}  // namespace

Survey survey_files(const WalkResult& walk, const std::vector<SeenJpeg>& last_seen,
                    const std::function<void(size_t)>& looked_at)
{
    std::map<std::string_view, const SeenJpeg*> known;
    for (const SeenJpeg& seen : last_seen) known[seen.source] = &seen;
    Survey survey;
    for (const Unreadable& entry : walk.unreadable) {
        ++survey.skipped[size_t(FileKind::Unreadable)];
        survey.problems.push_back(entry);
        survey.unread.insert(entry.path);
    }
    for (size_t i = 0; i < walk.files.size(); ++i) {
        const FoundFile& file = walk.files[i];
        if (looked_at) looked_at(i);
        const int64_t size = file.size;
        const int64_t mtime = nanoseconds(file.modified);
        const auto found = known.find(file.path);
        const bool unchanged =
            found != known.end() && found->second->size == size && found->second->mtime == mtime;
        std::string reason;
        FileKind kind = unchanged ? FileKind::Jpeg : head_kind(file.path, reason);
        std::optional<PhotoDate> date;
        if (unchanged) {
            date = found->second->date;
            ++survey.known;
        } else if (kind == FileKind::Jpeg) {
            JpegScan scan = scan_jpeg(file.path);
            kind = scan.kind;
            reason = scan.problem;
            date = exif_date(scan.exif);
        }
        const bool converted = is_convertible(kind) && decodes_here(kind, file.path);
        if (converted) date = exif_date(photo_exif(kind, file.path));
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
