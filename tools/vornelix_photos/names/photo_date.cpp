// A photo's date: the moment it was taken when its camera wrote that down, else the last time
// its file was written, by the camera's clock or the file system's.
#include "names/photo_date.h"

namespace vornelix_photos {

std::optional<PhotoDate> exif_date(std::span<const uint8_t> exif)
{
    const exif::ExifReader reader(exif);
    if (const auto taken = exif::date(reader, exif::DATE_TIME_ORIGINAL)) return taken;
    return exif::date(reader, exif::DATE_TIME);
}

PhotoDate local_date(std::time_t when)
{
    std::tm local{};
    localtime_r(&when, &local);
    return PhotoDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                     local.tm_hour,        local.tm_min,     local.tm_sec > 59 ? 59 : local.tm_sec};
}

}  // namespace vornelix_photos
