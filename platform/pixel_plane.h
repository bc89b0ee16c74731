// Picture memory of the 16-colour graphics modes (mode 12h 640x480, mode 10h
// 640x350): planar VGA memory at A000h on DOS, an index array on the host.
// The graphics interface is the only caller and clips before every call.
#pragma once
#include "platform/types.h"

void PixSetPixel(u16 x, u16 y, u8 colour);
u8 PixGetPixel(u16 x, u16 y);
// Pixels x1..x2 (x1 <= x2) of row y.
void PixFillSpan(u16 x1, u16 x2, u16 y, u8 colour);
// Pixels y1..y2 (y1 <= y2) of column x: vertical lines.
void PixFillColumn(u16 x, u16 y1, u16 y2, u8 colour);
// count pixels of row y from x, one colour index a byte: GetImage reads
// rows this way, since one pixel at a time costs four plane switches each.
void PixReadRow(u16 x, u16 y, u16 count, u8* colours);
// count pixels of row y from x, from one colour index a byte: PutImage.
void PixWriteRow(u16 x, u16 y, u16 count, const u8* colours);
