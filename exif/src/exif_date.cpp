// EXIF dates read field by field, each field's digits and range checked, so that an unset date
// ("0000:00:00 00:00:00", or blanks) and an impossible one give nothing.
#include "exif/exif_date.h"

#include <cstdio>

namespace exif {
namespace {

std::optional<int> digits(std::string_view text, size_t at, size_t count)
{
    int value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

struct Field {
    size_t at;
    size_t count;
    int DateTime::*member;
    int low;
    int high;
};

constexpr Field FIELDS[] = {
    {0, 4, &DateTime::year, 1000, 9999}, {5, 2, &DateTime::month, 1, 12},
    {8, 2, &DateTime::day, 1, 31},       {11, 2, &DateTime::hour, 0, 23},
    {14, 2, &DateTime::minute, 0, 59},   {17, 2, &DateTime::second, 0, 59},
};

}  // namespace

std::optional<DateTime> parse_date(std::string_view text)
{
    if (text.size() < DATE_LENGTH || text[4] != ':' || text[7] != ':' || text[10] != ' ' ||
        text[13] != ':' || text[16] != ':')
        return std::nullopt;
    DateTime date;
    for (const Field& field : FIELDS) {
        const auto value = digits(text, field.at, field.count);
        if (!value || *value < field.low || *value > field.high) return std::nullopt;
        date.*field.member = *value;
    }
    return date;
}

std::string format_date(const DateTime& date)
{
    char text[72];  // room for six numbers of any size
    std::snprintf(text, sizeof text, "%04d:%02d:%02d %02d:%02d:%02d", date.year, date.month,
                  date.day, date.hour, date.minute, date.second);
    return text;
}

std::optional<DateTime> date(const ExifReader& reader, Tag tag)
{
    const auto text = reader.text(tag);
    return text ? parse_date(*text) : std::nullopt;
}

}  // namespace exif
