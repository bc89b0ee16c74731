// The graphics interface over the pixel plane of the 16-colour modes. Every
// primitive clips to the screen once at its entry; the helpers below the
// primitives take coordinates that are already on the screen.
#include "platform/graph.h"

#include "platform/dos_memory.h"
#include "platform/font8x8.h"
#include "platform/pixel_plane.h"
#include "platform/video_bios.h"

namespace {

enum { ModePlanar640x480 = 0x12, ModePlanar640x350 = 0x10, DisplayVgaMono = 7, DisplayVgaColour = 8 };

struct GraphState {
    bool active;
    u8 modeBefore;  // text mode to return to
    i16 maxX, maxY;  // -1 outside graphics, so that everything is clipped away
    i16 result;
    u8 colour;
    u16 linePattern;
    u16 fillPattern;
    u8 fillColour;
    u16 textSize;
    u16 justifyH, justifyV;
};

GraphState graph = {false, 3, -1, -1, GrOk, 15, 0xFFFF, SolidFill, 15, 1, LeftText, TopText};

i32 Min(i32 a, i32 b) { return a < b ? a : b; }
i32 Max(i32 a, i32 b) { return a > b ? a : b; }
i32 Abs(i32 a) { return a < 0 ? -a : a; }

void Order(i32& a, i32& b) {
    if (a > b) {
        i32 t = a;
        a = b;
        b = t;
    }
}

bool OnScreen(i32 x, i32 y) { return x >= 0 && y >= 0 && x <= graph.maxX && y <= graph.maxY; }

void ResetDrawingState() {
    graph.colour = 15;
    graph.linePattern = 0xFFFF;
    graph.fillPattern = SolidFill;
    graph.fillColour = 15;
    graph.textSize = 1;
    graph.justifyH = LeftText;
    graph.justifyV = TopText;
}

// The video mode for a driver and mode pair, or 0 when the hardware cannot
// show it; result receives the error then.
u8 VideoModeFor(i16& driver, i16& mode, i16& result) {
    u8 display = 0;
    bool vga = VidGetDisplayCombination(display) &&
               (display == DisplayVgaMono || display == DisplayVgaColour);
    bool ega = vga || VidEgaPresent();
    if (driver == GrDetect) {
        if (vga) {
            driver = GrVga;
            mode = GrVgaHi;
        } else if (ega) {
            driver = GrEga;
            mode = GrEgaHi;
        } else {
            driver = GrNotDetected;
            result = GrNotDetected;
            return 0;
        }
    }
    if ((driver == GrVga && !vga) || (driver == GrEga && !ega) || (driver != GrVga && driver != GrEga)) {
        result = GrNotDetected;
        return 0;
    }
    if (driver == GrVga && mode == GrVgaHi) return ModePlanar640x480;
    if (mode == GrEgaHi) return ModePlanar640x350;
    result = GrInvalidMode;
    return 0;
}

// One point of a line if the pattern bit of step k is set.
void PatternPoint(i32 x, i32 y, i32 k) {
    if (graph.linePattern & (0x8000u >> (k & 15))) PixSetPixel((u16)x, (u16)y, graph.colour);
}

void Swap(i16& a, i16& b) {
    i16 t = a;
    a = b;
    b = t;
}

// The rectangle (corners in any order) clipped to the screen and filled:
// Bar and the solid lines along an axis, which are most of what the menu
// draws, so all in 16 bits and a column of one pixel on its own path.
void Fill(i16 x1, i16 y1, i16 x2, i16 y2, u8 colour) {
    if (x1 > x2) Swap(x1, x2);
    if (y1 > y2) Swap(y1, y2);
    if (x1 < 0) x1 = 0;
    if (y1 < 0) y1 = 0;
    if (x2 > graph.maxX) x2 = graph.maxX;
    if (y2 > graph.maxY) y2 = graph.maxY;
    if (x1 > x2 || y1 > y2) return;
    if (x1 == x2) PixFillColumn((u16)x1, (u16)y1, (u16)y2, colour);
    else PixFillRect((u16)x1, (u16)y1, (u16)x2, (u16)y2, colour);
}

// Clips a rectangle (corners in any order) to the screen; false when nothing is left.
bool ClipRect(i32& x1, i32& y1, i32& x2, i32& y2) {
    Order(x1, x2);
    Order(y1, y2);
    x1 = Max(x1, 0);
    y1 = Max(y1, 0);
    x2 = Min(x2, graph.maxX);
    y2 = Min(y2, graph.maxY);
    return x1 <= x2 && y1 <= y2;
}

void DrawText(i32 x, i32 y, const char* s, u16 length) {
    i32 size = graph.textSize;
    i32 cell = FontWidth * size;
    i32 width = cell * length, height = FontHeight * size;
    i32 left = x, top = y;
    if (graph.justifyH == CenterText_) left = x - width / 2;
    else if (graph.justifyH == RightText) left = x - width;
    if (graph.justifyV == CenterText_) top = y - height / 2;
    else if (graph.justifyV == BottomText) top = y - height + 1;
    i32 x1 = left, y1 = top, x2 = left + width - 1, y2 = top + height - 1;
    if (length == 0 || !ClipRect(x1, y1, x2, y2)) return;
    // Whole cells in the font's own size: each glyph row is a byte mask.
    if (size == 1 && x1 == left && x2 == left + width - 1) {
        PixWriteGlyphs((u16)x1, (u16)y1, fontPatterns, (u16)(y1 - top), (u16)(y2 - y1 + 1), s, length, graph.colour);
        return;
    }
    // Otherwise pixel by pixel: only the cells and rows that reach the
    // clipped rectangle are visited.
    for (i32 i = (x1 - left) / cell; i <= (x2 - left) / cell; ++i) {
        const u8* glyph = &fontPatterns[(u8)s[i] * FontHeight];
        for (i32 py = y1; py <= y2; ++py) {
            u8 bits = glyph[(py - top) / size];
            if (!bits) continue;
            i32 cellLeft = left + i * cell;
            for (i32 px = Max(cellLeft, x1); px <= Min(cellLeft + cell - 1, x2); ++px) {
                if (bits & (0x80 >> ((px - cellLeft) / size))) PixSetPixel((u16)px, (u16)py, graph.colour);
            }
        }
    }
}

u32 ImageBytes(u32 width, u32 height) { return 4 + height * 4 * ((width + 7) / 8); }

}  // namespace

i16 RegisterBGIdriver(i16 driver) {
    switch (driver) {
    case GrCga: case GrEga: case GrHercMono: case GrAtt400: case GrVga: case GrPc3270:
        return driver;
    default:
        graph.result = GrInvalidDriver;
        return GrInvalidDriver;
    }
}

void InitGraph(i16& driver, i16& mode, const char* path) {
    (void)path;  // every driver is linked in; none is loaded from disk
    i16 result = GrOk;
    u8 videoMode = VideoModeFor(driver, mode, result);
    if (videoMode == 0) {
        graph.result = result;
        return;
    }
    // The mode to return to is the text mode in effect, also when a program
    // left graphics behind the library's back.
    u8 before = VidGetMode();
    if (!graph.active || before <= 3 || before == 7) graph.modeBefore = before;
    VidSetMode(videoMode);
    graph.active = true;
    graph.maxX = 639;
    graph.maxY = videoMode == ModePlanar640x480 ? 479 : 349;
    ResetDrawingState();
    graph.result = GrOk;
}

i16 GraphResult() {
    i16 result = graph.result;
    graph.result = GrOk;
    return result;
}

void CloseGraph() {
    if (!graph.active) return;
    VidSetMode(graph.modeBefore);
    graph.active = false;
    graph.maxX = -1;
    graph.maxY = -1;
}

i16 GetMaxX() { return graph.maxX; }
i16 GetMaxY() { return graph.maxY; }

void SetColor(u8 colour) { graph.colour = colour & 15; }

void SetLineStyle(u16 style, u16 pattern, u16 thickness) {
    (void)thickness;
    static const u16 patterns[4] = {0xFFFF, 0xCCCC, 0xFC78, 0xF8F8};
    if (style < 4) graph.linePattern = patterns[style];
    else if (style == UserBitLn) graph.linePattern = pattern;
    else graph.result = GrError;
}

void SetFillStyle(u16 pattern, u8 colour) {
    graph.fillPattern = pattern;
    graph.fillColour = colour & 15;
}

void SetTextStyle(u16 font, u16 direction, u16 size) {
    (void)font;
    (void)direction;
    graph.textSize = size == 0 ? 1 : size > 10 ? 10 : size;
}

void SetTextJustify(u16 horizontal, u16 vertical) {
    if (horizontal > RightText || vertical > TopText) {
        graph.result = GrError;
        return;
    }
    graph.justifyH = horizontal;
    graph.justifyV = vertical;
}

void Line(i16 x1, i16 y1, i16 x2, i16 y2) {
    if (graph.linePattern == 0xFFFF && (x1 == x2 || y1 == y2)) return Fill(x1, y1, x2, y2, graph.colour);
    if (Max(x1, x2) < 0 || Max(y1, y2) < 0 || Min(x1, x2) > graph.maxX || Min(y1, y2) > graph.maxY) return;
    // Patterned and sloped lines (the dialog focus frame is the only one the
    // menu draws) go point by point; the pattern's phase starts at (x1, y1).
    i32 dx = Abs(x2 - x1), dy = Abs(y2 - y1);
    i32 sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    i32 err = dx - dy, x = x1, y = y1;
    for (i32 k = 0;; ++k) {
        if (OnScreen(x, y)) PatternPoint(x, y, k);
        if (x == x2 && y == y2) break;
        i32 e2 = 2 * err;
        if (e2 > -dy) {
            err -= dy;
            x += sx;
        }
        if (e2 < dx) {
            err += dx;
            y += sy;
        }
    }
}

void Rectangle(i16 x1, i16 y1, i16 x2, i16 y2) {
    // A solid frame wholly on the screen in one pass of the back end; the
    // pixels are those of the four lines.
    if (graph.linePattern == 0xFFFF && 0 <= x1 && x1 < x2 && x2 <= graph.maxX && 0 <= y1 && y1 < y2 &&
        y2 <= graph.maxY)
        return PixFillFrame((u16)x1, (u16)y1, (u16)x2, (u16)y2, graph.colour);
    Line(x1, y1, x2, y1);
    Line(x1, y2, x2, y2);
    Line(x1, y1, x1, y2);
    Line(x2, y1, x2, y2);
}

void Bar(i16 x1, i16 y1, i16 x2, i16 y2) { Fill(x1, y1, x2, y2, graph.fillPattern == EmptyFill ? 0 : graph.fillColour); }

void OutTextXY(i16 x, i16 y, const Text& text) { DrawText(x, y, text.ch, text.len); }

void OutTextXYs(i16 x, i16 y, const char* text) { DrawText(x, y, text, CStrLength(text)); }

u32 ImageSize(i16 x1, i16 y1, i16 x2, i16 y2) {
    i32 left = x1, top = y1, right = x2, bottom = y2;
    Order(left, right);
    Order(top, bottom);
    return ImageBytes((u32)(right - left + 1), (u32)(bottom - top + 1));
}

void GetImage(i16 x1, i16 y1, i16 x2, i16 y2, FarPtr buffer) {
    i32 left = x1, top = y1, right = x2, bottom = y2;
    Order(left, right);
    Order(top, bottom);
    u32 width = (u32)(right - left + 1), height = (u32)(bottom - top + 1);
    u32 planeBytes = (width + 7) / 8;
    // A far buffer is one segment: nothing is stored past its end.
    if (ImageBytes(width, height) > 0x10000u) return;
    MemSetByte(buffer, 0, (u8)(width - 1));
    MemSetByte(buffer, 1, (u8)((width - 1) >> 8));
    MemSetByte(buffer, 2, (u8)(height - 1));
    MemSetByte(buffer, 3, (u8)((height - 1) >> 8));
    // Only columns and rows on the screen are read; the rest stays colour 0.
    i32 a = Max(left, 0), b = Min(right, graph.maxX);
    bool clipped = left < 0 || top < 0 || right > graph.maxX || bottom > graph.maxY;
    if (clipped)
        for (u32 i = 4; i < ImageBytes(width, height); ++i) MemSetByte(buffer, (u16)i, 0);
    i32 from = Max(top, 0), to = Min(bottom, graph.maxY);
    if (from <= to && a <= b)
        PixGetPlanes((u16)a, (u16)from, (u16)(b - a + 1), (u16)(to - from + 1), buffer,
                     (u16)(4 + (u32)(from - top) * 4 * planeBytes), (u16)planeBytes, (u16)(a - left));
}

void PutImage(i16 x, i16 y, FarPtr buffer, u16 capacity, u16 op) {
    if (capacity < 4) return;
    u32 width = (u32)(MemGetByte(buffer, 0) | (MemGetByte(buffer, 1) << 8)) + 1;
    u32 height = (u32)(MemGetByte(buffer, 2) | (MemGetByte(buffer, 3) << 8)) + 1;
    u32 planeBytes = (width + 7) / 8;
    u32 rowBytes = 4 * planeBytes;
    u32 rows = (capacity - 4u) / rowBytes;
    if (rows > height) rows = height;
    if (rows == 0) return;
    i32 x1 = x, y1 = y, x2 = x + (i32)width - 1, y2 = y + (i32)rows - 1;
    if (!ClipRect(x1, y1, x2, y2)) return;
    u8 how = op <= NotPut ? (u8)op : (u8)PixCopy;
    PixPutPlanes((u16)x1, (u16)y1, (u16)(x2 - x1 + 1), (u16)(y2 - y1 + 1), buffer, (u16)(4 + (u32)(y1 - y) * rowBytes),
                 (u16)planeBytes, (u16)(x1 - x), how);
}
