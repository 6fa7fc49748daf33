#include "slideshow/photo_choice.h"

#include <ctime>

#include "settings/photo_catalog.h"

CalendarDate (*CurrentDate)() = LocalDate;

namespace {

// Two characters as the run time's decimal conversion reads them: blanks and tabs skipped, one
// optional sign, then digits up to the first other character; no digits give 0.
int16_t TwoCharNumber(LPCSTR text)
{
    int16_t i = 0;
    while (i < 2 && (text[i] == ' ' || text[i] == '\t')) {
        ++i;
    }
    int16_t sign = 1;
    if (i < 2 && (text[i] == '+' || text[i] == '-')) {
        sign = text[i] == '-' ? -1 : 1;
        ++i;
    }
    int16_t value = 0;
    for (; i < 2 && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = static_cast<int16_t>(value * 10 + (text[i] - '0'));
    }
    return static_cast<int16_t>(sign * value);
}

// The four characters in front of the extension carry the year and month (AB9301.IMJ: 93, 01).
// A name of fewer than 8 characters has no such place and never matches.
bool NameMatchesDate(LPCSTR name, const CalendarDate& date)
{
    const int16_t length = lstrlen(name);
    if (length < 8) {
        return false;
    }
    const int16_t month = TwoCharNumber(name + length - 6);
    const int16_t year = TwoCharNumber(name + length - 8);
    // Two digits name a year within its century, so the year is compared modulo 100.
    return month == date.month && year == date.yearsSince1900 % 100;
}

}  // namespace

CalendarDate LocalDate()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return CalendarDate{static_cast<int16_t>(local.tm_mon + 1),
                        static_cast<int16_t>(local.tm_year)};
}

uint16_t CalendarPhoto()
{
    const CalendarDate date = CurrentDate();
    for (int16_t i = 0; !SlotEmpty(i); ++i) {
        if (NameMatchesDate(PhotoCatalog[i].data(), date)) {
            return static_cast<uint16_t>(i);
        }
    }
    return 0;
}

uint16_t ChoosePhoto()
{
    switch (SaverSettings.displayMode) {
        case DISPLAY_SELECT:
            return static_cast<uint16_t>(SaverSettings.photoIndex);
        case DISPLAY_CALENDAR:
            return CalendarPhoto();
        default:
            return 0;
    }
}
