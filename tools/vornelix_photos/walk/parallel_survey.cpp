// Each look lands in the place of its path, so the survey sees the files in the walk's order
// whichever worker read which.
#include "walk/parallel_survey.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "conversion/convert_to_jpeg.h"
#include "walk/jpeg_scan.h"
#include "work_pool.h"

namespace vornelix_photos {
namespace {

FileLook unreadable(int error)
{
    FileLook look;
    look.kind = FileKind::Unreadable;
    look.problem = std::strerror(error);
    return look;
}

}  // namespace

FileLook look_at_file(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return unreadable(errno);
    // No read-ahead from the first read on: a JPEG file's scan reads a few pages of it, and any
    // other kind only its first bytes here.
    posix_fadvise(fd, 0, 0, POSIX_FADV_RANDOM);
    uint8_t head[HEAD_SIZE];
    ssize_t n;
    do {
        n = pread(fd, head, sizeof head, 0);
    } while (n < 0 && errno == EINTR);
    FileLook look;
    if (n < 0) {
        look = unreadable(errno);
    } else {
        look.kind = kind_of_head({head, size_t(n)});
    }
    if (look.kind == FileKind::Jpeg) {
        JpegScan scan = scan_jpeg_file(fd);
        look.kind = scan.kind;
        look.problem = std::move(scan.problem);
        look.date = exif_date(scan.exif);
    }
    close(fd);
    look.converted = is_convertible(look.kind) && decodes_here(look.kind, path);
    if (look.converted) look.date = exif_date(photo_exif(look.kind, path));
    return look;
}

std::vector<FileLook> look_at_files(const std::vector<const std::string*>& paths, size_t workers,
                                    const std::function<void(size_t)>& looked_at)
{
    std::vector<FileLook> looks(paths.size());
    run_on_workers(
        paths.size(), workers, [&](size_t i) { looks[i] = look_at_file(*paths[i]); }, looked_at);
    return looks;
}

}  // namespace vornelix_photos
