// Start-up and the drawing primitives of the graphics interface, pixel by
// pixel on small regions.
#include <cstdio>

#include "graph_fixture.h"
#include "platform/font8x8.h"
#include "platform/video_bios.h"
#include "tests/support/files.h"

using Rows = std::vector<std::string>;

// ---- start-up --------------------------------------------------------------

struct DetectCase {
    const char* adapter;
    i16 result, driver, mode, maxX, maxY;
    // Null means the log must hold no "video-mode" line at all.
    const char* modeLogged;
};

TEST(InitGraph, DetectsTheAdapterAndSetsItsBestMode) {
    const DetectCase cases[] = {
        {"vga", GrOk, GrVga, GrVgaHi, 639, 479, "video-mode 12"},
        {"ega", GrOk, GrEga, GrEgaHi, 639, 349, "video-mode 10"},
        {"none", GrNotDetected, GrNotDetected, 0, -1, -1, nullptr},
    };
    for (const DetectCase& c : cases) {
        SCOPED_TRACE(c.adapter);
        support::TempDir scratch("graph_test");
        const std::string log = scratch / "detect.log";
        StartMachine({"--adapter", c.adapter, "--log", log});
        i16 driver = GrDetect, mode = 0;
        InitGraph(driver, mode, "");
        // Reading the result also resets it to GrOk, so the first call has to be the one compared
        // with the case. The reset shows in the "none" case, where the first call gives
        // GrNotDetected and the second GrOk.
        EXPECT_EQ(GraphResult(), c.result);
        EXPECT_EQ(GraphResult(), GrOk) << "the result is reported once";
        EXPECT_EQ(driver, c.driver);
        if (c.result == GrOk) EXPECT_EQ(mode, c.mode);
        EXPECT_EQ(GetMaxX(), c.maxX);
        EXPECT_EQ(GetMaxY(), c.maxY);
        CloseGraph();
        // For "none" no mode set is logged, so 3 is also the mode the machine starts in.
        EXPECT_EQ(VidGetMode(), 3);
        const std::string text = support::ReadFile(log);
        if (c.modeLogged) EXPECT_NE(text.find(c.modeLogged), std::string::npos) << text;
        else EXPECT_EQ(text.find("video-mode"), std::string::npos) << text;
    }
}

// Three requests on an EGA machine: the VGA driver lacks its hardware, the EGA driver with a VGA
// mode is a bad pair, and the matching EGA pair succeeds.
TEST(InitGraph, ExplicitDriverNeedsItsHardware) {
    StartMachine({"--adapter", "ega"});
    i16 driver = GrVga, mode = GrVgaHi;
    InitGraph(driver, mode, "");
    EXPECT_EQ(GraphResult(), GrNotDetected);
    // InitGraph takes both variables by reference and can overwrite them, so they are set anew
    // before each attempt.
    driver = GrEga;
    mode = GrVgaHi;
    InitGraph(driver, mode, "");
    EXPECT_EQ(GraphResult(), GrInvalidMode);
    driver = GrEga;
    mode = GrEgaHi;
    InitGraph(driver, mode, "");
    EXPECT_EQ(GraphResult(), GrOk);
    EXPECT_EQ(GetMaxY(), 349);
}

TEST(CloseGraph, ReturnsToTheTextModeOfBeforeAndIsSafeTwice) {
    StartMachine();
    // Mode 7 instead of 3, so that a CloseGraph which simply set mode 3 would fail here.
    VidSetMode(7);
    i16 driver = GrDetect, mode = 0;
    InitGraph(driver, mode, "");
    ASSERT_EQ(VidGetMode(), 0x12);
    CloseGraph();
    EXPECT_EQ(VidGetMode(), 7);
    // If the second CloseGraph restored the saved mode again, mode 7 would come back.
    VidSetMode(3);
    CloseGraph();  // graphics no longer active: nothing happens
    EXPECT_EQ(VidGetMode(), 3);
    // Drawing outside graphics touches no picture memory.
    SetFillStyle(SolidFill, 9);
    // The bar covers (5, 5), the pixel read below. A mode set that cleared the memory would hide a
    // stray write.
    Bar(0, 0, 10, 10);
    VidSetMode(0x12 | 0x80);  // keep memory
    EXPECT_EQ(PixGetPixel(5, 5), 0);
}

TEST(RegisterBGIdriver, AcceptsTheLinkedDriversOnly) {
    for (i16 d : {GrAtt400, GrCga, GrVga, GrEga, GrHercMono, GrPc3270}) EXPECT_EQ(RegisterBGIdriver(d), d);
    EXPECT_LT(RegisterBGIdriver(42), 0);
}

// Each setting left over from before the second InitGraph would show: colour 3 as '3', the dotted
// style as gaps at x = 2 and 3, and centred text as a cell starting at row 6, which would fill row
// 9 too.
TEST(InitGraph, ResetsTheDrawingState) {
    StartGraphics();
    SetColor(3);
    SetLineStyle(DottedLn, 0, 1);
    SetTextJustify(LeftText, CenterText_);
    i16 driver = GrDetect, mode = 0;
    InitGraph(driver, mode, "");
    Line(0, 0, 5, 0);
    OutTextXYs(0, 10, "\xDB");  // full block: its top row shows the justification
    EXPECT_EQ(Region(0, 0, 5, 0), Rows({"FFFFFF"}));
    EXPECT_EQ(Region(0, 9, 0, 10), Rows({"0", "F"}));
}

// ---- lines ------------------------------------------------------------------

TEST(Line, ClipsToTheScreenOnEverySide) {
    StartGraphics();
    SetColor(6);
    Line(-4, 1, 3, 1);         // left
    Line(636, 2, 700, 2);      // right
    // Together with the sloped line this makes row 0 read "66": (0, 0) comes from the slope, (1,
    // 0) from here.
    Line(1, -9, 1, 0);         // top: only its last point
    Line(638, 477, 638, 900);  // bottom
    Line(-9, 5, -1, 5);        // wholly outside
    Line(-5, -5, 4, 4);        // sloped, through the corner
    EXPECT_EQ(Region(0, 0, 4, 5), Rows({"66000", "66660", "00600", "00060", "00006", "00000"}));
    EXPECT_EQ(Region(635, 2, 639, 2), Rows({"06666"}));
    EXPECT_EQ(Region(638, 476, 638, 479), Rows({"0", "6", "6", "6"}));
}

TEST(Line, DrawsBothEndPointsInEitherDirection) {
    StartGraphics();
    SetColor(2);
    // The row is 1 + x/3 rounded: columns 0-1 give row 1, columns 2-4 row 2, columns 5-6 row 3.
    // The second line has the same shape five rows lower but runs from left to right, so both
    // directions must choose the same pixels.
    Line(6, 3, 0, 1);  // no ties: each column has one nearest row
    Line(0, 6, 6, 8);
    EXPECT_EQ(Region(0, 0, 7, 9), Rows({"00000000", "22000000", "00222000", "00000220", "00000000", "00000000",
                                        "22000000", "00222000", "00000220", "00000000"}));
}

TEST(Line, DottedPatternStartsAtTheFirstEndPoint) {
    StartGraphics();
    SetColor(8);
    SetLineStyle(DottedLn, 0, 1);
    Line(2, 0, 11, 0);  // two on, two off from x = 2
    Line(11, 1, 3, 1);  // from x = 11 leftwards
    // On at -3 and -2, off at -1 and 0, on at 1 and 2: the visible part therefore begins with one
    // blank pixel. Restarting the pattern at the screen edge would light x = 0.
    Line(-3, 2, 9, 2);  // clipped: the phase still counts from x = -3
    Line(0, 3, 0, 8);   // vertical, from the top
    EXPECT_EQ(Region(0, 0, 11, 2), Rows({"008800880088", "000800880088", "088008800800"}));
    EXPECT_EQ(Region(0, 3, 0, 8), Rows({"8", "8", "0", "0", "8", "8"}));
    SetLineStyle(SolidLn, 0, 1);
    Line(0, 9, 3, 9);
    EXPECT_EQ(Region(0, 9, 3, 9), Rows({"8888"}));
}

// The top edge lights x = 20, 21, 24 and 25, and the bottom edge does the same. The sides light
// rows 0 and 1 and are off in rows 2 and 3, so the lower corners come from the bottom edge alone.
TEST(Rectangle, EachEdgeStartsThePatternAtItsTopOrLeftEnd) {
    StartGraphics();
    SetColor(8);
    SetLineStyle(DottedLn, 0, 1);
    Rectangle(20, 0, 25, 3);
    EXPECT_EQ(Region(19, 0, 26, 4), Rows({"08800880", "08000080", "00000000", "08800880", "00000000"}));
}

TEST(Rectangle, SolidEdgesIncludeTheCorners) {
    StartGraphics();
    SetColor(1);
    Rectangle(3, 1, 1, 3);  // corners in any order
    EXPECT_EQ(Region(0, 0, 4, 4), Rows({"00000", "01110", "01010", "01110", "00000"}));
}

// ---- bars -------------------------------------------------------------------

TEST(Bar, FillsEveryEdgeAndNothingOutside) {
    StartGraphics();
    SetFillStyle(SolidFill, 5);
    Bar(2, 1, 5, 3);
    SetFillStyle(SolidFill, 12);
    // Fills columns 7 to 8 and rows 2 to 3, the same as with the corners in order.
    Bar(8, 3, 7, 2);  // corners swapped
    EXPECT_EQ(Region(0, 0, 9, 4), Rows({"0000000000", "0055550000", "0055550CC0", "0055550CC0", "0000000000"}));
}

TEST(Bar, ClipsAndTheEmptyPatternFillsInColourZero) {
    StartGraphics();
    // A background other than 0 is needed to see that the empty pattern writes colour 0 and does
    // not leave the pixels alone.
    FillScreen(7);
    SetFillStyle(SolidFill, 3);
    Bar(-20, -20, 1, 0);
    Bar(637, 478, 900, 900);
    // Clamping both x values to 0 would paint column 0 from row 100 on, which the last check would
    // catch.
    Bar(-50, 100, -1, 200);  // wholly outside
    SetFillStyle(EmptyFill, 3);
    Bar(1, 2, 2, 2);
    EXPECT_EQ(Region(0, 0, 3, 3), Rows({"3377", "7777", "7007", "7777"}));
    EXPECT_EQ(Region(636, 477, 639, 479), Rows({"7777", "7333", "7333"}));
    EXPECT_EQ(Region(0, 99, 0, 100), Rows({"7", "7"}));
}

// ---- text -------------------------------------------------------------------

// The glyph of code ch as rows of colour and background characters.
Rows Glyph(u8 ch, char on, char off) {
    Rows rows;
    for (int r = 0; r < 8; ++r) {
        std::string row;
        // Bit 7 is the leftmost pixel. The expected picture comes straight from the font table,
        // not from the text routines under test.
        for (int c = 0; c < 8; ++c) row += (fontPatterns[ch * 8 + r] & (0x80 >> c)) ? on : off;
        rows.push_back(row);
    }
    return rows;
}

TEST(OutTextXY, LeftEdgeAtXAndCellCentredOnY) {
    StartGraphics();
    FillScreen(2);
    SetColor(0);
    SetTextJustify(LeftText, CenterText_);
    OutTextXYs(100, 50, "F");  // F: no symmetry to hide a flip
    // The cell is centred by starting four rows above y: 50 - 4 = 46. Pixels off in the glyph stay
    // 2, so text leaves the background as it was.
    EXPECT_EQ(Region(100, 46, 107, 53), Glyph('F', '0', '2'));
    EXPECT_EQ(Region(99, 45, 108, 45), Rows({"2222222222"}));  // nothing above the cell
    EXPECT_EQ(Region(99, 46, 99, 53), Rows(8, "2"));          // nor left of it
}

TEST(OutTextXY, CharactersFollowEightPixelsApartInTheDrawingColour) {
    StartGraphics();
    SetColor(9);
    SetTextJustify(LeftText, TopText);
    Text t;
    TextSet(t, "L\x84");  // L and a-umlaut (code 84h)
    OutTextXY(10, 20, t);
    EXPECT_EQ(Region(10, 20, 17, 27), Glyph('L', '9', '0'));
    EXPECT_EQ(Region(18, 20, 25, 27), Glyph(0x84, '9', '0'));
}

// The text is 16 wide and 8 high. Centring subtracts half: 40 - 8 = 32 and 30 - 4 = 26. RightText
// ends one column before x (24 to 39), while BottomText puts the last row on y itself (23 to 30).
struct JustifyCase {
    u16 horizontal, vertical;
    int left, top;  // where "AB" (16x8) lands for (x, y) = (40, 30)
};

TEST(OutTextXY, JustificationPlacesTheTextCell) {
    const JustifyCase cases[] = {
        {LeftText, TopText, 40, 30},   {LeftText, CenterText_, 40, 26}, {LeftText, BottomText, 40, 23},
        {CenterText_, TopText, 32, 30}, {RightText, TopText, 24, 30},
    };
    for (const JustifyCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.horizontal << "/" << c.vertical);
        // A fresh screen for each case, or blocks of earlier cases would show in the region.
        StartGraphics();
        SetColor(15);
        SetTextJustify(c.horizontal, c.vertical);
        OutTextXYs(40, 30, "\xDB\xDB");  // two full blocks: the cell itself
        // The region is one pixel larger than the cell on every side, so a shift in any direction
        // fails.
        EXPECT_EQ(Region(c.left - 1, c.top - 1, c.left + 16, c.top + 8),
                  Rows({"000000000000000000", "0FFFFFFFFFFFFFFFF0", "0FFFFFFFFFFFFFFFF0", "0FFFFFFFFFFFFFFFF0",
                        "0FFFFFFFFFFFFFFFF0", "0FFFFFFFFFFFFFFFF0", "0FFFFFFFFFFFFFFFF0", "0FFFFFFFFFFFFFFFF0",
                        "0FFFFFFFFFFFFFFFF0", "000000000000000000"}));
    }
}

TEST(OutTextXY, ClipsAtTheScreenEdges) {
    StartGraphics();
    SetColor(4);
    SetTextJustify(LeftText, TopText);
    // Only a 4 x 4 corner of the first block fits; the second would start at x = 644, wholly
    // outside.
    OutTextXYs(636, 476, "\xDB\xDB");
    // The block spans columns -6 to 1 and rows -5 to 2, which leaves two columns and three rows
    // visible.
    OutTextXYs(-6, -5, "\xDB");
    EXPECT_EQ(Region(635, 475, 639, 479), Rows({"00000", "04444", "04444", "04444", "04444"}));
    EXPECT_EQ(Region(0, 0, 2, 3), Rows({"440", "440", "440", "000"}));
}

TEST(OutTextXY, SizeTwoDoublesEveryFontPixel) {
    StartGraphics();
    SetColor(1);
    SetTextStyle(DefaultFont, HorizDir, 2);
    // Rows 0-3 become 0-7 and the eight columns become 0-15, so row 7 is the last one filled and
    // column 16 stays blank.
    OutTextXYs(0, 0, "\xDF");  // upper half block: rows 0-3 set
    EXPECT_EQ(Region(0, 7, 16, 8), Rows({"11111111111111110", "00000000000000000"}));
}
