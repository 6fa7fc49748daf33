// Names in the date scheme.
#include "names/photo_names.h"

#include <cstdio>

namespace vornelix_photos {
namespace {

// Builds names from a date and reads them back. stamp and year_and_month make the fixed ends of a
// name for photo_name and is_name_for alike, so a name is checked against the text it is made
// from. date_of_name scans six numbers and lets is_name_for decide, and free_name counts twins up
// until photo_name gives an unused name.
std::string stamp(const PhotoDate& date)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", date.year, date.month, date.day,
                  date.hour, date.minute, date.second);
    return text;
}

std::string year_and_month(const PhotoDate& date)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02d%02d", date.year % 100, date.month);
    return text;
}

}  // namespace

std::string photo_name(const PhotoDate& date, int twin)
{
    std::string name = stamp(date);
    if (twin > 1) name += "-" + std::to_string(twin);
    return name + "-" + year_and_month(date) + ".IMJ";
}

bool is_name_for(std::string_view name, const PhotoDate& date)
{
    const std::string start = stamp(date);
    const std::string end = "-" + year_and_month(date) + ".IMJ";
    // The length test keeps the two ends from overlapping and the subtraction below from wrapping:
    // 15 characters of start and 9 of end need at least 24.
    if (name.size() < start.size() + end.size() || !name.starts_with(start) || !name.ends_with(end))
        return false;
    const std::string_view between =
        name.substr(start.size(), name.size() - start.size() - end.size());
    if (between.empty()) return true;
    if (between.size() < 2 || between[0] != '-' || between[1] == '0') return false;
    return between.substr(1).find_first_not_of("0123456789") == std::string_view::npos;
}

std::optional<PhotoDate> date_of_name(std::string_view name)
{
    // Whatever the scan makes of a name, only a date whose own name it is passes is_name_for.
    PhotoDate d;
    const int fields = std::sscanf(std::string(name).c_str(), "%4d%2d%2d-%2d%2d%2d", &d.year,
                                   &d.month, &d.day, &d.hour, &d.minute, &d.second);
    // sscanf ignores what follows the sixth number, so "20260715-143005.jpg" fills all fields and
    // is turned down only by is_name_for.
    if (fields != 6 || !is_name_for(name, d)) return std::nullopt;
    return d;
}

std::string free_name(const PhotoDate& date, const std::set<std::string>& taken)
{
    for (int twin = 1;; ++twin) {
        std::string name = photo_name(date, twin);
        if (!taken.contains(name)) return name;
    }
}

}  // namespace vornelix_photos
