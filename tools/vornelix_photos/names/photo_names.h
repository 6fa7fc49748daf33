// The saver's names for photos. A name starts with the date and time the photo was taken
// (20260715-143005), so names sort by date; its four characters before ".IMJ" are the two-digit
// year and month (2607), which the saver's Calendar mode reads; and its third to sixth
// characters are the year and month again, which the configuration dialog shows as the label
// "Photo - 2607". A second photo of the same second gets a number behind the time:
// 20260715-143005-2-2607.IMJ.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "names/photo_date.h"

namespace vornelix_photos {

// The name of the photo taken at date; twin 1 is the first photo of that second, 2 the next...
std::string photo_name(const PhotoDate& date, int twin = 1);

// True when name is one that photo_name gives for date (for any twin).
bool is_name_for(std::string_view name, const PhotoDate& date);

// The date a name of photo_name's carries; nothing for any other name.
std::optional<PhotoDate> date_of_name(std::string_view name);

// The name of the first twin for date that `taken` does not hold.
std::string free_name(const PhotoDate& date, const std::set<std::string>& taken);

}  // namespace vornelix_photos
