// Picture memory of the 16-colour graphics modes (mode 12h 640x480, mode 10h
// 640x350): planar VGA memory at A000h on DOS, an index array on the host.
// The graphics interface is the only caller and clips before every call.
#pragma once
#include "platform/types.h"

void PixSetPixel(u16 x, u16 y, u8 colour);
u8 PixGetPixel(u16 x, u16 y);
// Pixels x1..x2 (x1 <= x2) of row y.
void PixFillSpan(u16 x1, u16 x2, u16 y, u8 colour);
