// Mouse driver (INT 33h). The function number is in each comment.
#pragma once
#include "platform/types.h"

// 0: reset and status; non-zero when a driver answered.
u16 MouReset();
// 1: show the pointer (the driver's show counter goes up).
void MouShow();
// 2: hide the pointer.
void MouHide();
// 3: position and buttons (bit 0 left, bit 1 right, bit 2 middle).
void MouRead(i16& x, i16& y, u16& buttons);
// 4: set the position; the driver pulls it into the current range.
void MouSetPosition(i16 x, i16 y);
// 7 and 8: horizontal and vertical range.
void MouSetRangeX(i16 minX, i16 maxX);
void MouSetRangeY(i16 minY, i16 maxY);
// 9: graphics pointer shape; masks holds 16 screen-mask words, then 16
// cursor-mask words (bit 15 = leftmost pixel of a row).
void MouSetShape(i16 hotX, i16 hotY, const u16* masks32);
