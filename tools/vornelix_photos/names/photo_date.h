// When a photo was taken: the EXIF dates a camera writes (DateTimeOriginal, else DateTime),
// else the file's modification time in local time.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <span>

#include "exif/exif_date.h"

namespace vornelix_photos {

// A photo's date, in the fields of an EXIF date, which is where most photos' dates come from.
using PhotoDate = exif::DateTime;

// The date of an EXIF segment's payload: DateTimeOriginal when it holds a date, else DateTime.
std::optional<PhotoDate> exif_date(std::span<const uint8_t> exif);

// A moment as the local date and time.
PhotoDate local_date(std::time_t when);

}  // namespace vornelix_photos
