// EXIF dates: "2026:07:15 14:30:05", the form in which cameras write when a photo was taken
// (DateTimeOriginal) and when its file was last written (DateTime).
#pragma once

#include <compare>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "exif/exif_reader.h"

namespace exif {

struct DateTime {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    auto operator<=>(const DateTime&) const = default;
};

// The length of a date in that form; a tag's text may go on after it.
inline constexpr size_t DATE_LENGTH = 19;

// The date at the start of the text; nothing for an unset ("0000:00:00 00:00:00", blanks) or
// impossible date.
std::optional<DateTime> parse_date(std::string_view text);
std::string format_date(const DateTime& date);

// The date a date tag of the payload holds; nothing when it has none or holds no date.
std::optional<DateTime> date(const ExifReader& reader, Tag tag);

}  // namespace exif
