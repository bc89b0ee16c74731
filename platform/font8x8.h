// The system's own 8x8 font for all 256 codes of code page 437: eight bytes
// a code, top row first, bit 7 the leftmost pixel. Drawn in font8x8.txt and
// turned into a table by the build. Shared code of both builds.
#pragma once
#include "platform/types.h"

enum { FontHeight = 8, FontWidth = 8 };

// Read by OutTextXY and by the simulated video BIOS (INT 10h 1130h).
extern const u8 fontPatterns[256 * FontHeight];
