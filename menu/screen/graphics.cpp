// Graphics start-up, the program's palette and the retrace wait.
#include "menu/screen/graphics.h"

#include "console/console.h"
#include "menu/base/ending.h"
#include "menu/base/state.h"
#include "platform/dos_process.h"
#include "platform/graph.h"
#include "platform/retrace.h"
#include "platform/video_bios.h"

// Brings up the graphics screen and leaves it black, so the main screen can be drawn unseen.
// InitGraphics starts the library, stores the screen limits, then loads and blanks the palette; a
// second LoadPalette call makes the finished picture visible by rewriting the DAC alone, with no
// redraw.
const u8 paletteTable[PaletteColours][3] = {
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},
    {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
    {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
    {63, 21, 21}, {63, 63, 21}, {18, 34, 39}, {63, 63, 63},
};

static const char graphicsFailure[] = "Fehler bei der Graphikinitialisierung....";

bool OpenGraphicsDriver(i16 driver, i16 mode) {
    static const i16 linked[5] = {GrAtt400, GrCga, GrVga, GrHercMono, GrPc3270};
    for (u16 i = 0; i < 5; ++i) {
        if (RegisterBGIdriver(linked[i]) < 0) {
            // Still in text mode: a plain line, no fatal-error report.
            ConWrite("Kein Graphiktreiber vorhanden");
            ConLineEnd();
            PrcExit(ExitQuit);
        }
    }
    InitGraph(driver, mode, "");
    // GraphResult clears the stored error when read, so it is asked just once.
    return GraphResult() == GrOk;
}

void InitGraphics() {
    if (!OpenGraphicsDriver(GrDetect, 0)) FatalErrorS(graphicsFailure);
    screenMinX = 0;
    screenMinY = 0;
    // GetMaxX gives the last coordinate, not the width: 639 for 640 pixels.
    screenMaxX = GetMaxX();
    screenMaxY = GetMaxY();
    // Only the resolution is checked: the layout needs exactly 640x480.
    if (screenMaxX != 639 || screenMaxY != 479) FatalErrorS(graphicsFailure);
    SetLineStyle(SolidLn, 0, 1);
    SetTextJustify(LeftText, CenterText_);
    LoadPalette();
    BlankPalette();
}

void LoadPalette() {
    u8 registers[17];
    // Identity mapping makes colour i use DAC entry i, so the 16 entries written below cover every
    // colour.
    for (u16 i = 0; i < 16; ++i) registers[i] = (u8)i;
    registers[16] = 0;  // border
    VidSetPaletteRegisters(registers);
    u8 rgb[PaletteColours * 3];
    // Colour 14 fills bytes 42 to 44 with 18, 34, 39.
    for (u16 i = 0; i < PaletteColours; ++i)
        for (u16 c = 0; c < 3; ++c) rgb[i * 3 + c] = paletteTable[i][c];
    VidSetDacBlock(0, PaletteColours, rgb);
}

void BlankPalette() {
    u8 black[PaletteColours * 3];
    for (u16 i = 0; i < PaletteColours * 3; ++i) black[i] = 0;
    // The buffer is filled before the wait, so the DAC write starts right at the retrace.
    WaitVerticalRetrace();
    VidSetDacBlock(0, PaletteColours, black);
}

void WaitVerticalRetrace() { RtrWaitStart(); }
