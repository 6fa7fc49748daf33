// vornelix-photos' reading of a photo library's files: the JPEG marker walk on any file, and
// the EXIF date on the segment it finds and on the input itself as a segment's payload.
// Besides not crashing or hanging: a readable file is whole, truncated or corrupt, a file that
// is not whole says why, the segment kept is an EXIF one out of the file, and a date is a date.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>

#include "fuzz_input.h"
#include "names/photo_date.h"
#include "walk/jpeg_scan.h"

namespace {

using namespace vornelix_photos;
using fuzz::check;

void check_date(const std::optional<PhotoDate>& date)
{
    if (!date) return;
    check(date->year >= 1000 && date->year <= 9999);
    check(date->month >= 1 && date->month <= 12);
    check(date->day >= 1 && date->day <= 31);
    check(date->hour >= 0 && date->hour <= 23);
    check(date->minute >= 0 && date->minute <= 59);
    check(date->second >= 0 && date->second <= 59);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const JpegScan scan = scan_jpeg(fuzz::input_as_file(data, size));
    check(scan.kind == FileKind::Jpeg || scan.kind == FileKind::TruncatedJpeg ||
          scan.kind == FileKind::CorruptJpeg);
    check(scan.kind == FileKind::Jpeg || !scan.problem.empty());
    check(scan.exif.empty() || (scan.exif.size() >= 6 && scan.exif.size() <= size &&
                                std::memcmp(scan.exif.data(), "Exif\0\0", 6) == 0));
    check_date(exif_date(scan.exif));
    check_date(exif_date(std::span<const uint8_t>(data, size)));
    return 0;
}
