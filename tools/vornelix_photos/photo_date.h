// When a photo was taken: the EXIF dates a camera writes (DateTimeOriginal, else DateTime),
// else the file's modification time in local time.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vornelix_photos {

struct PhotoDate {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    auto operator<=>(const PhotoDate&) const = default;
};

// "2026:07:15 14:30:05", the form of an EXIF date.
inline constexpr size_t EXIF_DATE_LENGTH = 19;

// The date in that form; nothing for an unset or impossible date.
std::optional<PhotoDate> parse_exif_date(std::string_view text);
std::string format_exif_date(const PhotoDate& date);

// The date of an EXIF segment's payload ("Exif\0\0" and a TIFF structure): DateTimeOriginal
// when it holds a date, else DateTime. Every offset is checked against the payload's size.
std::optional<PhotoDate> exif_date(std::span<const uint8_t> exif);

// A moment as the local date and time.
PhotoDate local_date(std::time_t when);

}  // namespace vornelix_photos
