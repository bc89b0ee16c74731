// The graphics interface of the menu: a small BGI-style library over the
// picture memory of the 16-colour modes. Shared code of both builds.
// Coordinates are screen pixels, (0,0) top left; every primitive clips to the
// screen. Colours are indices 0..15.
#pragma once
#include "platform/text.h"

// Driver and mode numbers, GraphResult codes.
enum {
    GrDetect = 0,
    GrCga = 1,
    GrEga = 3,
    GrHercMono = 7,
    GrAtt400 = 8,
    GrVga = 9,
    GrPc3270 = 10,
    GrEgaHi = 1,  // 640x350
    GrVgaHi = 2,  // 640x480
};
enum {
    GrOk = 0,
    GrNotDetected = -2,
    GrInvalidDriver = -4,
    GrInvalidMode = -10,
    GrError = -11,
};

// Line styles, fill pattern, text settings used by the menu.
enum {
    SolidLn = 0,
    DottedLn = 1,  // pattern CCCCh
    CenterLn = 2,
    DashedLn = 3,
    UserBitLn = 4,  // the pattern given to SetLineStyle
    EmptyFill = 0,  // fills in colour 0
    SolidFill = 1,  // every other pattern number fills solid too
    DefaultFont = 0,
    HorizDir = 0,
    LeftText = 0,
    CenterText_ = 1,
    RightText = 2,
    BottomText = 0,
    TopText = 2,
    CopyPut = 0,
    XorPut = 1,
    OrPut = 2,
    AndPut = 3,
    NotPut = 4,
};

// The menu's graphics start-up, once per driver before InitGraph: registers a
// linked-in driver (GrAtt400, GrCga, GrEga/GrVga, GrHercMono, GrPc3270); the
// driver number, or negative when refused.
i16 RegisterBGIdriver(i16 driver);
// Detects the adapter (driver GrDetect) and sets the best mode: VGA 640x480,
// EGA 640x350; none: GraphResult GrNotDetected. Resets all drawing state:
// colour 15, solid lines, solid fill in colour 15, default font, left/top text.
// Explicit drivers: GrVga with GrVgaHi (640x480) or GrEgaHi (640x350),
// GrEga with GrEgaHi. Called by the menu's graphics start-up.
void InitGraph(i16& driver, i16& mode, const char* path);
// Read by the start-up right after InitGraph: the result of the last
// InitGraph or setting call, then GrOk again.
i16 GraphResult();
// Leaves graphics (back to the text mode in effect before InitGraph); nothing
// when graphics was never started. Called on the way out of the menu.
void CloseGraph();

// Read by the start-up and the closing animation: largest x and y of the
// mode (639, 479 in 640x480); -1 outside graphics, where nothing is drawn.
i16 GetMaxX();
i16 GetMaxY();

// The drawing state, set by the drawing code before it draws. Colour 0..15.
void SetColor(u8 colour);
// Thickness: only one-pixel lines are drawn. The pattern's bit 15 belongs to
// the first end point of each line.
void SetLineStyle(u16 style, u16 pattern, u16 thickness);
void SetFillStyle(u16 pattern, u8 colour);
// Font 0 only; size n draws every font pixel as n x n; text is always horizontal.
void SetTextStyle(u16 font, u16 direction, u16 size);
void SetTextJustify(u16 horizontal, u16 vertical);

// The drawing primitives of the panels, dialogs and closing animation.
// Line: both end points and every point between, in the colour and line style.
void Line(i16 x1, i16 y1, i16 x2, i16 y2);
// The four edges as Line draws them.
void Rectangle(i16 x1, i16 y1, i16 x2, i16 y2);
// Filled with the fill colour, all four edges included, no outline.
void Bar(i16 x1, i16 y1, i16 x2, i16 y2);
// 8x8 font, 8 pixels a character, in the drawing colour; the background shows
// through. With left/centre justification the text begins at x and its cell
// is centred vertically on y.
void OutTextXY(i16 x, i16 y, const Text& text);
void OutTextXYs(i16 x, i16 y, const char* text);

// Image layout (the menu's picture file, icons and the dialog save area):
// width-1 and height-1 (16-bit little-endian), then per row the four plane
// rows 3, 2, 1, 0 of ceil(width/8) bytes, bit 7 leftmost, unused bits 0.
// Bytes an image of the rectangle takes.
u32 ImageSize(i16 x1, i16 y1, i16 x2, i16 y2);
// Stores the rectangle, edges included, in the buffer (ImageSize bytes);
// pixels off the screen are stored as colour 0.
void GetImage(i16 x1, i16 y1, i16 x2, i16 y2, FarPtr buffer);
// Draws the image with its top left corner at (x, y), replacing the pixels.
// capacity bounds what is read of the buffer: an image whose header claims
// more rows than the buffer holds is drawn only as far as its bytes reach.
void PutImage(i16 x, i16 y, FarPtr buffer, u16 capacity, u16 op);
