// DOS clock (INT 21h 2Ch, 2Ah) over the virtual clock, and its calendar.
#include "platform/dos_clock.h"

#include "platform/host/devices.h"

namespace host {

namespace {

bool Leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month indexes the table directly, so it must be 1 to 12 here.
int DaysInMonth(int year, int month) {
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && Leap(year) ? 29 : days[month - 1];
}

}  // namespace

// The month range is tested before DaysInMonth runs, since month 0 or 13 would index outside its
// table. The year is not limited.
bool ValidDate(int year, int month, int day) {
    return month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
}

// The clock runs on local time throughout, so days are counted without zones.
int64_t LocalSeconds(int year, int month, int day, int hour, int minute, int second) {
    // Whole days come first: 1972-03-01 gives 730 for two years, then 31 + 29, then 0, so 790. A
    // year before 1970 adds no days.
    int64_t days = 0;
    for (int y = 1970; y < year; ++y) days += Leap(y) ? 366 : 365;
    for (int m = 1; m < month; ++m) days += DaysInMonth(year, m);
    days += day - 1;
    return days * 86400 + hour * 3600 + minute * 60 + second;
}

// Undoes the day count of LocalSeconds for day 0 or later: 790 less 365 twice leaves 60 in 1972,
// less 31 and 29 leaves 0, so March 1. The time fields stay 0.
ClockReading DateOfDay(int64_t day) {
    ClockReading r{};
    // Sunday is 0: day 3 gives 7 % 7.
    r.weekday = int((day + 4) % 7);  // 1970-01-01 was a Thursday
    int year = 1970;
    while (day >= (Leap(year) ? 366 : 365)) day -= Leap(year++) ? 366 : 365;
    int month = 1;
    while (day >= DaysInMonth(year, month)) day -= DaysInMonth(year, month++);
    r.year = year;
    r.month = month;
    r.day = int(day) + 1;
    return r;
}

}  // namespace host

void ClkGetTime(DosTime& t) {
    host::Charge(host::CostTimeOfDay);
    // One reading fills all four fields, so they belong to the same moment.
    host::ClockReading r = host::ReadClock();
    t.hour = u8(r.hour);
    t.minute = u8(r.minute);
    t.second = u8(r.second);
    t.hundredths = u8(r.hundredths);
}

void ClkGetDate(DosDate& d) {
    host::Charge(host::CostTimeOfDay);
    host::ClockReading r = host::ReadClock();
    d.year = u16(r.year);
    d.month = u8(r.month);
    d.day = u8(r.day);
    d.weekday = u8(r.weekday);
}
