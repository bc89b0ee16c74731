// DOS clock: time of day and date. Every program's timing and the menu's clock.
#pragma once
#include "platform/types.h"

struct DosTime {
    u8 hour;        // 0..23
    u8 minute;      // 0..59
    u8 second;      // 0..59
    u8 hundredths;  // 0..99
};

struct DosDate {
    u16 year;    // four digits, as DOS returns it
    u8 month;    // 1..12
    u8 day;      // 1..31
    u8 weekday;  // 0 = Sunday
};

// INT 21h function 2Ch. Called by every poll loop that watches the clock.
void ClkGetTime(DosTime& t);
// INT 21h function 2Ah. Called by the menu's clock when the minute changes.
void ClkGetDate(DosDate& d);
