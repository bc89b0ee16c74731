// The text console of all programs: colours, writing with wrap and scroll,
// cursor, keys, waits and sound, over the 80x25 cell screen and the keyboard
// BIOS. Every operation first notices a pending user break (Ctrl+Break):
// waiting keys are discarded, "^C" and a line end are written, and the
// program ends with ExitUserBreak (255).
#pragma once
#include "platform/text.h"

// Called first by every program: switches a graphics mode to text mode 3,
// takes the cursor position and the normal attribute (the cell under the
// cursor, blink bit cleared) from the screen.
void ConStart();

// Colours of the following output: attribute = background * 16 + foreground;
// a foreground of 16 or more sets the blink bit and keeps its low four bits
// (143 is blinking white); the background keeps its low three bits.
void SetTextColours(u16 foreground, u16 background);
// Back to the normal attribute found at start.
void ConNormalColours();

// Writing at the cursor in the current colours; past column 80 the cursor
// goes to column 1 of the next row; below row 25 the screen scrolls up and
// the new bottom row is blanks in the current colours.
void ConWriteChar(char c);
void ConWrite(const char* s);
void ConWriteText(const Text& t);
// Carriage return and line feed.
void ConLineEnd();
// The text, then a line end.
void ConWriteLine(const char* s);
void ConWriteTextLine(const Text& t);

// Blanks in the current colours, cursor to column 1, row 1.
void ConClear();
// Columns 1..80, rows 1..25; a position outside the screen is ignored.
void ConGotoXY(u16 column, u16 row);
u16 ConRow();
u16 ConColumn();

// Whether a key is waiting (takes nothing); the scan code still owed after
// a read returned 0 counts as one.
bool ConKeyPressed();
// The next key's character code; 0 for a key without one, and then the next
// call returns its scan code at once. Never echoed.
u8 ConReadKey();

// Busy wait.
void ConDelay(u16 ms);
// Speaker on at hz until ConNoSound.
void ConSound(u16 hz);
void ConNoSound();

// Video mode 3 again (used by the menu's way back to text mode); the screen is
// cleared and output continues in the normal attribute.
void ConTextMode();
