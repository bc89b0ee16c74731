// Picture memory of the 16-colour graphics modes (mode 12h 640x480, mode 10h
// 640x350): planar VGA memory at A000h on DOS, an index array on the host.
// The graphics interface is the only caller and clips before every call.
// Glyph rows and image plane rows run like VGA memory (bit 7 of a byte is
// the leftmost pixel), so they go to the screen a byte at a time.
#pragma once
#include "platform/types.h"

// How PixPutPlanes combines the image with the screen.
enum { PixCopy = 0, PixXor = 1, PixOr = 2, PixAnd = 3, PixNot = 4 };

void PixSetPixel(u16 x, u16 y, u8 colour);
u8 PixGetPixel(u16 x, u16 y);
// Pixels x1..x2 of rows y1..y2 (x1 <= x2, y1 <= y2).
void PixFillRect(u16 x1, u16 y1, u16 x2, u16 y2, u8 colour);
// The one-pixel outline of x1..x2, y1..y2 (x1 < x2, y1 < y2) under one
// set-up of the graphics controller: solid rectangles.
void PixFillFrame(u16 x1, u16 y1, u16 x2, u16 y2, u8 colour);
// Pixels y1..y2 (y1 <= y2) of column x: vertical lines.
void PixFillColumn(u16 x, u16 y1, u16 y2, u8 colour);
// Characters of text from x, 8 pixels each, the rows firstRow.. of each
// glyph from row y down; font holds 8 rows a character. Set bits take the
// colour, the rest keep theirs.
void PixWriteGlyphs(u16 x, u16 y, const u8* font, u16 firstRow, u16 rows, const char* text, u16 length, u8 colour);
// rows image rows from image+offset on, one after the other: each the plane
// rows 3, 2, 1, 0 of planeBytes bytes. Pixel x of the screen is bit number
// `bit` of every plane row. Get stores count pixels of the rows y.. from x
// into the plane rows; bits of the bytes it stores that lie outside those
// pixels become 0.
void PixGetPlanes(u16 x, u16 y, u16 count, u16 rows, FarPtr image, u16 offset, u16 planeBytes, u16 bit);
// Put draws count pixels of the rows y.. from x from the plane rows,
// combined by op.
void PixPutPlanes(u16 x, u16 y, u16 count, u16 rows, FarPtr image, u16 offset, u16 planeBytes, u16 bit, u8 op);
