// The choice of the photo to show for each display mode: the one picked in Select mode, the
// photo of the current year and month in Calendar mode, else the first.
#pragma once

#include <windows.h>

// The local date as the run time gives it: month 1..12, year counted from 1900.
struct CalendarDate {
    int16_t month;
    int16_t yearsSince1900;
};
// The clock read as local calendar time; tests put a fixed date in its place.
extern CalendarDate (*CurrentDate)();
CalendarDate LocalDate();

uint16_t CalendarPhoto();
uint16_t ChoosePhoto();
