// Video BIOS (INT 10h): modes, the text cursor, palette and DAC, font table.
#pragma once
#include "platform/types.h"

// AH = 00h: sets the video mode (3 = 80x25 colour text, 7 = monochrome text,
// 12h = 640x480x16, 13h = 320x200x256); the BIOS clears the screen.
void VidSetMode(u8 mode);
// AH = 0Fh: the current video mode.
u8 VidGetMode();
// AH = 01h: cursor shape; bit 5 of startLine hides the cursor.
void VidSetCursorShape(u8 startLine, u8 endLine);
// AH = 02h / 03h: hardware cursor of page 0, rows and columns from 0.
void VidSetCursorPos(u8 row, u8 column);
void VidGetCursorPos(u8& row, u8& column);
// AX = 1002h: all 16 palette registers and the overscan register (17 bytes).
void VidSetPaletteRegisters(const u8* registers17);
// AX = 1012h: a block of DAC registers, three 6-bit bytes (red, green, blue) each.
void VidSetDacBlock(u16 first, u16 count, const u8* rgb);
// AX = 1130h: address of the character patterns selected by bh
// (03h: 8x8 codes 0-127, 04h: 8x8 codes 128-255).
FarPtr VidGetFontAddress(u8 bh);

// AX = 1A00h: display combination; false when the BIOS has no such function
// (no VGA), else active receives the active display code (8 = VGA colour).
bool VidGetDisplayCombination(u8& active);
// AH = 12h, BL = 10h: true when an EGA (or better) answers.
bool VidEgaPresent();
// AH = 0Eh: teletype output at the BIOS cursor (drawn as a glyph in the
// graphics modes, in the colour given). Used by the run-time error stop, which
// writes in whatever mode the screen is in.
void VidTeletype(u8 ch, u8 colour);
