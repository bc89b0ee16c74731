// The main screen (header with pictures, version text and clock, the list,
// the command buttons) and the clock that every poll loop keeps current.
#pragma once
#include "platform/types.h"

// German month names, index 1 = January (index 0 unused).
extern const char* const monthName[13];

// Start-up, once, while the palette is black: the whole screen but the clock
// texts.
void DrawMainScreen();
// DrawMainScreen: header panel, both pictures, version text.
void DrawHeader();
// Every pass of every poll loop: redraws time and date when the DOS minute
// differs from lastClockMinute, hiding the pointer around it if shown.
void UpdateClock();
