// The simulated VGA: screenshots through the palette, the pointer over the
// picture, mode 13h memory, the retrace bit, the BIOS font table, teletype.
#include "graph_fixture.h"
#include "platform/dos_memory.h"
#include "platform/font8x8.h"
#include "platform/frame_buffer.h"
#include "platform/host/vga_picture.h"
#include "platform/mouse_driver.h"
#include "platform/retrace.h"
#include "platform/text_screen.h"
#include "platform/vga_ports.h"
#include "platform/video_bios.h"
#include "tests/support/files.h"
#include "tests/support/picture.h"

namespace {

using Png = support::Picture;
using support::Rgb;

Png Screenshot() {
    support::TempDir dir("vga_test");
    EXPECT_TRUE(host::VgaWriteScreenshot(dir / "shot.png"));
    Png png;
    EXPECT_TRUE(png.Load(dir / "shot.png"));
    return png;
}

}  // namespace

TEST(Screenshot, ShowsSixBitDacValuesAsEightBitWithHighBitsDropped) {
    support::TempDir dir("vga_test");
    const std::string log = dir / "dac.log";
    StartMachine({"--log", log});
    VidSetMode(0x12);
    const u8 identity[17] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0};
    VidSetPaletteRegisters(identity);
    // red, green, blue of entries 1..3; 0x7F and 0xC1 carry bits a DAC lacks.
    const u8 rgb[9] = {1, 21, 42, 63, 0x7F, 0, 0xC1, 16, 32};
    VidSetDacBlock(1, 3, rgb);
    for (u16 i = 1; i <= 3; ++i) PixSetPixel(i, 0, u8(i));
    Png png = Screenshot();
    ASSERT_EQ(png.width, 640);
    ASSERT_EQ(png.height, 480);
    EXPECT_EQ(png.At(1, 0), (Rgb{4, 85, 170}));
    EXPECT_EQ(png.At(2, 0), (Rgb{255, 255, 0}));
    EXPECT_EQ(png.At(3, 0), (Rgb{4, 65, 130}));
    EXPECT_EQ(png.At(0, 0), (Rgb{0, 0, 0}));
    EXPECT_NE(support::ReadFile(log).find(" dac\n"), std::string::npos);
}

TEST(Screenshot, GoesThroughThePaletteRegisters) {
    StartMachine();
    VidSetMode(0x12);
    PixSetPixel(0, 0, 6);  // the mode's start palette: register 6 selects DAC 14h, brown
    PixSetPixel(1, 0, 14);
    u8 registers[17] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 40, 15, 0};
    Png before = Screenshot();
    EXPECT_EQ(before.At(0, 0), (Rgb{170, 85, 0}));
    VidSetPaletteRegisters(registers);
    const u8 purple[3] = {30, 0, 60};
    VidSetDacBlock(40, 1, purple);
    Png after = Screenshot();
    EXPECT_EQ(after.At(1, 0), (Rgb{host::DacTo8Bit(30), 0, host::DacTo8Bit(60)}));
}

TEST(Screenshot, DrawsTheShownPointerOverThePictureOnly) {
    StartGraphics();
    FillScreen(1);
    ASSERT_NE(MouReset(), 0);
    u16 masks[32];
    for (int i = 0; i < 16; ++i) masks[i] = 0xFFFF, masks[16 + i] = 0;
    masks[0] = 0x0000;    // row 0: cleared ...
    masks[16] = 0x8000;   // ... then its first pixel inverted to 15
    masks[16 + 1] = 0x4000;  // row 1: second pixel inverted over colour 1: 14
    MouSetShape(0, 0, masks);
    MouSetPosition(100, 100);
    Png hidden = Screenshot();
    EXPECT_EQ(hidden.At(100, 100), hidden.At(50, 50));
    MouShow();
    Png shown = Screenshot();
    EXPECT_EQ(shown.At(100, 100), (Rgb{255, 255, 255}));
    EXPECT_EQ(shown.At(101, 100), (Rgb{0, 0, 0}));
    EXPECT_EQ(shown.At(101, 101), (Rgb{255, 255, 85}));
    EXPECT_EQ(shown.At(100, 101), shown.At(50, 50));
    EXPECT_EQ(PixGetPixel(100, 100), 1);
    EXPECT_EQ(PixGetPixel(101, 101), 1);
}

TEST(Mode13h, StartsWithTheDefaultPaletteAndMovesWordsUpwards) {
    StartMachine();
    VidSetMode(0x13);
    EXPECT_EQ(host::VgaCurrentMode(), 0x13);
    for (u16 i = 0; i < 10; ++i) FbSetByte(i, u8(i));
    FbMoveWords(0, 2, 4);  // left by two: 2..9 then the untouched 8, 9
    for (u16 i = 0; i < 6; ++i) FbSetByte(u16(320 + i), u8(i));
    FbMoveWords(320 + 2, 320, 2);  // overlapping upwards: the first word repeats
    std::vector<uint8_t> rgb;
    int width = 0, height = 0;
    host::VgaPicture(rgb, width, height);
    ASSERT_EQ(width, 320);
    ASSERT_EQ(height, 200);
    // The sixteen EGA colours in entries 0..15 of the start palette.
    const int ega[16][3] = {{0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
                            {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
                            {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
    auto colourAt = [&](int x, int y) {
        size_t i = (size_t(y) * 320 + size_t(x)) * 3;
        return std::vector<int>{rgb[i], rgb[i + 1], rgb[i + 2]};
    };
    auto ofEntry = [&](int e) {
        return std::vector<int>{host::DacTo8Bit(u8(ega[e][0])), host::DacTo8Bit(u8(ega[e][1])),
                                host::DacTo8Bit(u8(ega[e][2]))};
    };
    const int row0[10] = {2, 3, 4, 5, 6, 7, 8, 9, 8, 9};
    for (int x = 0; x < 10; ++x) EXPECT_EQ(colourAt(x, 0), ofEntry(row0[x])) << "x " << x;
    const int row1[6] = {0, 1, 0, 1, 0, 1};
    for (int x = 0; x < 6; ++x) EXPECT_EQ(colourAt(x, 1), ofEntry(row1[x])) << "x " << x;
    VidSetMode(3);
    VidSetMode(0x13);
    host::VgaPicture(rgb, width, height);
    EXPECT_EQ(colourAt(3, 0), ofEntry(0)) << "setting the mode clears the frame buffer";
}

TEST(Retrace, ComesSeventyTimesASecondOfVirtualTime) {
    StartMachine();
    auto waitFor = [](bool set) {
        while (((VgaReadStatus1() & VgaRetraceBit) != 0) != set) {
        }
    };
    waitFor(false);
    waitFor(true);
    uint64_t start = host::NowMicros();
    for (int frame = 0; frame < 70; ++frame) {
        waitFor(false);
        waitFor(true);
    }
    uint64_t elapsed = host::NowMicros() - start;
    EXPECT_GT(elapsed, 990000u);
    EXPECT_LT(elapsed, 1010000u);
}

// The bounded wait: at the start of the next retrace on a card that has one;
// after a frame and a half of the 60 Hz modes (25 ms) on a port that never
// changes (no adapter: the bus reads FFh, "in retrace" for ever).
TEST(Retrace, BoundedWaitEndsAtTheStartOrAfterAFrameAndAHalf) {
    const uint64_t frame = 1000000 / 70;
    struct Case {
        const char* adapter;
        bool retrace;
        // Microseconds each call may take: the first from the middle of a
        // frame, the second from inside the retrace the first one found.
        uint64_t firstMin, firstMax, secondMin, secondMax;
    } cases[] = {
        {"vga", true, 1, frame, frame - 1500, frame + 100},
        {"ega", true, 1, frame, frame - 1500, frame + 100},
        {"none", false, 25000, 25100, 25000, 25100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.adapter);
        StartMachine({"--adapter", c.adapter});
        host::Advance(3000);
        for (int call = 0; call < 2; ++call) {
            SCOPED_TRACE(call ? "second" : "first");
            const uint64_t start = host::NowMicros();
            EXPECT_EQ(RtrWaitStart(), c.retrace);
            const uint64_t waited = host::NowMicros() - start;
            EXPECT_GE(waited, call ? c.secondMin : c.firstMin);
            EXPECT_LE(waited, call ? c.secondMax : c.firstMax);
            if (c.retrace) EXPECT_TRUE(VgaReadStatus1() & VgaRetraceBit);
        }
    }
}

TEST(FontAddress, PointsAtTheSameTableForBothHalves) {
    StartMachine();
    FarPtr low = VidGetFontAddress(0x03);
    FarPtr high = VidGetFontAddress(0x04);
    for (u16 i = 0; i < 8; ++i) {
        EXPECT_EQ(MemGetByte(low, u16('A' * 8 + i)), fontPatterns['A' * 8 + i]);
        // The ticker reads code 84h from the BH = 03h address onwards.
        EXPECT_EQ(MemGetByte(low, u16(0x84 * 8 + i)), fontPatterns[0x84 * 8 + i]);
        EXPECT_EQ(MemGetByte(high, u16((0x84 - 128) * 8 + i)), fontPatterns[0x84 * 8 + i]);
    }
}

TEST(Teletype, WritesGlyphCellsInGraphicsModes) {
    StartGraphics();
    FillScreen(3);
    VidTeletype('F', 12);
    VidTeletype('\r', 12);
    VidTeletype('\n', 12);
    VidTeletype('F', 10);
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            bool on = fontPatterns['F' * 8 + r] & (0x80 >> c);
            EXPECT_EQ(PixGetPixel(u16(c), u16(r)), on ? 12 : 0);       // the cell's background is 0
            EXPECT_EQ(PixGetPixel(u16(c), u16(8 + r)), on ? 10 : 0);
        }
    }
    EXPECT_EQ(PixGetPixel(8, 0), 3);
}

TEST(Adapter, DetectionCallsAnswerPerAdapter) {
    const struct {
        const char* adapter;
        bool combination, ega;
    } cases[] = {{"vga", true, true}, {"ega", false, true}, {"none", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.adapter);
        StartMachine({"--adapter", c.adapter});
        u8 active = 0;
        EXPECT_EQ(VidGetDisplayCombination(active), c.combination);
        if (c.combination) EXPECT_EQ(active, 8);
        EXPECT_EQ(VidEgaPresent(), c.ega);
    }
}

TEST(Screenshot, InTextModeShowsTheCellsInTheFont) {
    StartMachine();
    VidSetMode(3);
    TxsSetCell(0, 0x1E00 | 'F');  // yellow on blue
    TxsSetCell(81, 0xC700 | ' ');  // row 1, column 1: bit 7 blinks, the background shows red
    std::vector<uint8_t> rgb;
    int width = 0, height = 0;
    host::VgaPicture(rgb, width, height);
    ASSERT_EQ(width, 640);
    ASSERT_EQ(height, 200);
    auto at = [&](int x, int y) {
        size_t i = (size_t(y) * 640 + size_t(x)) * 3;
        return std::vector<int>{rgb[i], rgb[i + 1], rgb[i + 2]};
    };
    const std::vector<int> yellow{255, 255, 85}, blue{0, 0, 170}, red{170, 0, 0};
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            EXPECT_EQ(at(c, r), (fontPatterns['F' * 8 + r] & (0x80 >> c)) ? yellow : blue) << c << "," << r;
    EXPECT_EQ(at(12, 12), red);
}

TEST(Screenshot, PointerInMode13hStandsAtHalfTheDriversX) {
    StartMachine();
    VidSetMode(0x13);
    ASSERT_NE(MouReset(), 0);
    u16 masks[32];
    for (int i = 0; i < 16; ++i) masks[i] = 0xFFFF, masks[16 + i] = 0;
    masks[16] = 0x8000;  // one pixel, inverted: 0 becomes FFh
    MouSetShape(0, 0, masks);
    MouSetPosition(200, 50);
    MouShow();
    const u8 white[3] = {63, 63, 63};  // entry FFh starts black: give it a colour
    VidSetDacBlock(255, 1, white);
    std::vector<uint8_t> rgb;
    int width = 0, height = 0;
    host::VgaPicture(rgb, width, height);
    auto lit = [&](int x, int y) { return rgb[(size_t(y) * 320 + size_t(x)) * 3] != 0; };
    EXPECT_TRUE(lit(100, 50));
    EXPECT_FALSE(lit(200, 50));
    EXPECT_FALSE(lit(101, 50));
}

namespace {

// An image of one row per plane byte run, all planes set (colour 15).
FarPtr SolidImage(u16 bytes) {
    FarPtr image;
    EXPECT_TRUE(MemReserve(bytes, image));
    for (u16 i = 0; i < bytes; ++i) MemSetByte(image, i, 0xFF);
    return image;
}

}  // namespace

TEST(ModeSet, ClearsWhatEveryWriterLeftAlsoAfterASetOnBlankMemory) {
    // The second set finds the memory blank; whatever is drawn after it must
    // still be cleared by the next one.
    const struct {
        const char* name;
        void (*draw)();
    } writers[] = {
        {"PixSetPixel", [] { PixSetPixel(3, 2, 9); }},
        {"PixFillRect", [] { PixFillRect(1, 1, 5, 3, 9); }},
        {"PixFillColumn", [] { PixFillColumn(3, 0, 4, 9); }},
        {"PixWriteGlyphs", [] { PixWriteGlyphs(0, 0, fontPatterns, 0, 8, "\xDB", 1, 9); }},
        {"PixPutPlanes", [] { PixPutPlanes(0, 0, 8, 1, SolidImage(4), 0, 1, 0, PixCopy); }},
        {"VidTeletype", [] { VidTeletype(0xDB, 9); }},
    };
    for (const auto& w : writers) {
        StartMachine();
        VidSetMode(0x12);
        VidSetMode(0x12);
        w.draw();
        bool drawn = false;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) drawn = drawn || PixGetPixel(u16(x), u16(y)) != 0;
        ASSERT_TRUE(drawn) << w.name;
        VidSetMode(3);
        VidSetMode(0x12);
        EXPECT_EQ(Region(0, 0, 7, 7), std::vector<std::string>(8, "00000000")) << w.name;
    }
}

TEST(PixPutPlanes, RowsPartlyOutsideTheImageBlockStopAtTheFirstByteRead) {
    // 32 pixels a row, 16 bytes a row: the block holds row 0 and the planes
    // 3 and 2 of row 1. Plane 0 is read first, at offset 28, also when the
    // row starts inside a byte (bit 5).
    const struct {
        u16 count, bit;
    } rows[] = {{32, 0}, {27, 5}};
    for (const auto& r : rows)
        EXPECT_EXIT(
            {
                StartMachine();
                VidSetMode(0x12);
                PixPutPlanes(0, 0, r.count, 2, SolidImage(24), 0, 4, r.bit, PixCopy);
            },
            testing::ExitedWithCode(125), "read outside reserved memory at [0-9A-F]+:0000\\+28\n")
            << "bit " << r.bit;
    StartMachine();
    VidSetMode(0x12);
    FarPtr image = SolidImage(24);
    PixPutPlanes(0, 0, 32, 1, image, 0, 4, 0, PixCopy);
    EXPECT_EQ(Region(0, 0, 31, 1), (std::vector<std::string>{std::string(32, 'F'), std::string(32, '0')}));
}
