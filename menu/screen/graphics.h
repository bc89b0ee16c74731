// Graphics start-up of the menu: 640x480 in 16 colours, drawing defaults,
// the program's own palette and the retrace wait that blacks it out.
#pragma once
#include "platform/types.h"

enum { PaletteColours = 16 };

// Red, green, blue (6-bit DAC values) of colour indices 0..15.
extern const u8 paletteTable[PaletteColours][3];

// Start-up, once, after the data files are read: switches to 640x480x16,
// sets screenMinX..screenMaxY, solid lines, left/centre text, and ends with
// the palette black. A failure ends the program through FatalError.
void InitGraphics();
// InitGraphics only: registers the five linked-in drivers and starts the
// graphics library; true when it reports success. A refused registration
// ends the program at once with a line on the text screen.
bool OpenGraphicsDriver(i16 driver, i16 mode);
// End of InitGraphics, and start-up once the main screen is drawn: identity
// palette registers, black border, paletteTable into DAC entries 0..15.
void LoadPalette();
// End of InitGraphics: DAC entries 0..15 black at the start of a retrace.
void BlankPalette();
// BlankPalette: returns at the start of the next vertical retrace.
void WaitVerticalRetrace();
