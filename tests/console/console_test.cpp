// The text console against the simulated PC: start attribute and mode,
// colours, wrap, scroll, line ends, clear, cursor, keys, waits and sound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "platform/keyboard_bios.h"
#include "platform/text_screen.h"
#include "platform/video_bios.h"
#include "platform/host/machine.h"
#include "tests/console/console_fixture.h"

namespace {

using ConsoleTest = ConsoleFixture;

// The normal attribute is the cell's attribute with bit 7, the blink bit, cleared: CB becomes 4B,
// F0 becomes 70.
TEST_F(ConsoleTest, NormalAttributeIsTheCellUnderTheCursorWithoutBlink) {
    const struct {
        u8 underCursor;
        u8 normal;
    } cases[] = {{0x07, 0x07}, {0x1E, 0x1E}, {0xCB, 0x4B}, {0x8F, 0x0F}, {0xF0, 0x70}};
    for (const auto& c : cases) {
        Start({"--cursor", "5,10"});
        // Only this cell differs, so that a console reading any other cell fails.
        TxsSetCell(4 * 80 + 9, u16(c.underCursor << 8 | 'q'));
        // The cell must be set before this call, which takes the normal attribute from it.
        ConStart();
        ConWrite("AB");
        EXPECT_EQ(Char(5, 10), 'A');
        EXPECT_EQ(Attr(5, 10), c.normal) << std::hex << int(c.underCursor);
        EXPECT_EQ(Attr(5, 11), c.normal);
        // 15 on 4 is 4F, which is none of the expected normal attributes, so a restore that did
        // nothing would show in the C.
        SetTextColours(15, 4);
        ConNormalColours();
        ConWrite("C");
        EXPECT_EQ(Attr(5, 12), c.normal);
    }
}

// 9E without blink is 1E. The cell at 25,80 is the last one, so a single character is enough to
// wrap and scroll.
TEST_F(ConsoleTest, ScreenAttributeOptionGivesTheNormalAttribute) {
    Start({"--screen-attr", "9E", "--cursor", "25,80"});
    ConStart();
    ConWrite("x");
    EXPECT_EQ(Char(24, 80), 'x');  // written at 25,80, then the wrap scrolled
    EXPECT_EQ(Attr(24, 80), 0x1E);
    EXPECT_EQ(Attr(25, 1), 0x1E);  // the new row in the current colours
    EXPECT_EQ(ConRow(), 25);
    EXPECT_EQ(ConColumn(), 1);
}

TEST_F(ConsoleTest, TextModesStayGraphicsModesBecomeMode3) {
    const struct {
        u8 mode;
        u8 after;
    } cases[] = {{3, 3}, {7, 7}, {0x12, 3}, {0x13, 3}};
    for (const auto& c : cases) {
        Start({"--cursor", "10,20", "--screen-attr", "1F"});
        // Mode 3 is not set again, as that would clear the screen and home the cursor, losing the
        // 10,20 and 1F that the first case checks.
        if (c.mode != 3) VidSetMode(c.mode);
        ConStart();
        EXPECT_EQ(VidGetMode(), c.after) << int(c.mode);
        if (c.mode == 3) {
            // Nothing is cleared, and the cursor stays.
            EXPECT_EQ(ConRow(), 10);
            EXPECT_EQ(ConColumn(), 20);
            EXPECT_EQ(Attr(1, 1), 0x1F);
        } else if (c.after == 3) {
            // The change from graphics to mode 3 starts a fresh screen: cursor at home and
            // attribute 07, not the 1F given at the start.
            EXPECT_EQ(ConRow(), 1);
            EXPECT_EQ(ConColumn(), 1);
            ConWrite("m");
            EXPECT_EQ(Char(1, 1), 'm');
            EXPECT_EQ(Attr(1, 1), 0x07);
        }
    }
}

// The low four bits of the foreground are the colour, any value above 15 adds blink (80h), and
// only the low three bits of the background count. So 31 on 9 is F, blink and 1, giving 9F, and 14
// on 8 is 0E.
TEST_F(ConsoleTest, SetTextColoursBlinkAndBackgroundRule) {
    const struct {
        u16 fg, bg;
        u8 attr;
    } cases[] = {
        {15, 4, 0x4F}, {143, 4, 0xCF}, {16, 0, 0x80}, {7, 0, 0x07},  {31, 9, 0x9F},
        {0, 15, 0x70}, {255, 255, 0xFF}, {15, 1, 0x1F}, {14, 8, 0x0E}, {23, 2, 0xA7},
    };
    Start({});
    ConStart();
    for (const auto& c : cases) {
        ConGotoXY(1, 1);
        SetTextColours(c.fg, c.bg);
        ConWrite("#");
        EXPECT_EQ(Attr(1, 1), c.attr) << c.fg << " on " << c.bg;
    }
}

TEST_F(ConsoleTest, WritingWrapsPastColumn80AndSyncsTheBiosCursor) {
    Start({"--cursor", "3,79"});
    ConStart();
    ConWrite("ABC");
    EXPECT_EQ(Char(3, 79), 'A');
    EXPECT_EQ(Char(3, 80), 'B');
    EXPECT_EQ(Char(4, 1), 'C');
    EXPECT_EQ(ConRow(), 4);
    EXPECT_EQ(ConColumn(), 2);
    u8 row = 0, column = 0;
    VidGetCursorPos(row, column);
    // The BIOS counts from 0, so the console's row 4, column 2 is 3,1 here.
    EXPECT_EQ(row, 3);
    EXPECT_EQ(column, 1);

    // Exactly 80 characters end on column 1 of the next row; a line end after
    // them leaves one empty row.
    ConGotoXY(1, 10);
    // The wrap happens as soon as column 80 is written, not when the next character comes. Row 10
    // is full, the cursor is already on row 11, and the line end moves on to row 12.
    ConWrite(std::string(80, '=').c_str());
    EXPECT_EQ(ConRow(), 11);
    EXPECT_EQ(ConColumn(), 1);
    ConLineEnd();
    EXPECT_EQ(ConRow(), 12);
    EXPECT_EQ(Char(11, 1), ' ');
}

TEST_F(ConsoleTest, LineEndMovesWithoutWritingAndScrollsAtTheBottom) {
    Start({"--screen-attr", "07"});
    ConStart();
    // Row r gets its own letter and colour, A in colour 1 up to Y in colour 25 % 8 = 1, so that a
    // shifted row can be recognised. Two characters a row stay clear of the wrap at the bottom.
    for (u16 r = 1; r <= 25; ++r) {
        ConGotoXY(1, r);
        SetTextColours(r % 8, 0);
        ConWriteChar(char('A' + r - 1));
        ConWriteChar('.');
    }
    ConGotoXY(40, 12);
    ConLineEnd();
    EXPECT_EQ(ConRow(), 13);
    EXPECT_EQ(ConColumn(), 1);
    EXPECT_EQ(Char(12, 40), ' ');
    EXPECT_EQ(Char(13, 1), 'M');  // nothing overwritten

    ConGotoXY(5, 25);
    // A colour used by none of the rows, so the row scrolled in must have been filled with the
    // current attribute, 4F.
    SetTextColours(15, 4);
    ConLineEnd();
    EXPECT_EQ(ConRow(), 25);
    EXPECT_EQ(ConColumn(), 1);
    for (u16 r = 1; r <= 24; ++r) {
        // After the scroll, row r holds what was on row r + 1: row 1 shows B in colour 2.
        EXPECT_EQ(Char(r, 1), char('A' + r)) << r;
        EXPECT_EQ(Attr(r, 1), (r + 1) % 8) << r;
        EXPECT_EQ(Char(r, 2), '.');
    }
    for (u16 c = 1; c <= 80; ++c) {
        EXPECT_EQ(Char(25, c), ' ');
        EXPECT_EQ(Attr(25, c), 0x4F) << c;
    }
}

// The carriage return and line feed inside the text move the cursor and leave no characters in the
// cells; "cd" therefore starts at column 1 of row 2.
TEST_F(ConsoleTest, WriteTextWritesItsLengthAndTextCarriesLineEnds) {
    Start({});
    ConStart();
    Text t;
    TextSet(t, "ab\r\ncd");
    ConWriteText(t);
    EXPECT_EQ(Char(1, 1), 'a');
    EXPECT_EQ(Char(1, 2), 'b');
    EXPECT_EQ(Char(1, 3), ' ');
    EXPECT_EQ(Char(2, 1), 'c');
    EXPECT_EQ(Char(2, 2), 'd');
    EXPECT_EQ(ConColumn(), 3);
}

TEST_F(ConsoleTest, ClearFillsInCurrentColoursAndHomesTheCursor) {
    Start({"--cursor", "20,30"});
    ConStart();
    ConWrite("text");
    SetTextColours(14, 1);
    ConClear();
    EXPECT_EQ(ConRow(), 1);
    EXPECT_EQ(ConColumn(), 1);
    // 14 on 1 is attribute 1E, and 20 is the space. ASSERT stops at the first wrong cell instead
    // of reporting up to 2000.
    for (u16 i = 0; i < 80 * 25; ++i) ASSERT_EQ(TxsGetCell(i), 0x1E20) << i;
    // Preset to 9 so that the zeros below must come from the BIOS call.
    u8 row = 9, column = 9;
    VidGetCursorPos(row, column);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(column, 0);
}

TEST_F(ConsoleTest, CursorOutsideTheScreenIsIgnored) {
    Start({"--cursor", "7,8"});
    ConStart();
    // Pairs are column, row. One bad coordinate rejects the whole move: with 81,5 the row does not
    // change to 5 either, and nothing is clamped to the edge.
    const u16 outside[][2] = {{0, 5}, {81, 5}, {5, 0}, {5, 26}, {0, 0}, {65535, 1}};
    for (const auto& p : outside) {
        ConGotoXY(p[0], p[1]);
        EXPECT_EQ(ConColumn(), 8) << p[0] << "," << p[1];
        EXPECT_EQ(ConRow(), 7);
    }
    ConGotoXY(80, 25);
    EXPECT_EQ(ConColumn(), 80);
    EXPECT_EQ(ConRow(), 25);
    ConGotoXY(1, 1);
    EXPECT_EQ(ConColumn(), 1);
    EXPECT_EQ(ConRow(), 1);
}

// A pushed key has the scan code in its high byte and the character in its low byte. 1E61 reads as
// 'a' in one call; 3B00 has no character, so it takes two calls, 0 and then 3B.
TEST_F(ConsoleTest, KeysComeAsCodeOrZeroThenScanCode) {
    Start({});
    ConStart();
    EXPECT_FALSE(ConKeyPressed());
    host::KeyboardPush(0x1E61);  // a
    host::KeyboardPush(0x3B00);  // F1
    host::KeyboardPush(0x4800);  // Up
    host::KeyboardPush(0x1C0D);  // Enter
    EXPECT_TRUE(ConKeyPressed());
    EXPECT_TRUE(ConKeyPressed());  // the test takes nothing
    EXPECT_EQ(ConReadKey(), 'a');
    EXPECT_EQ(ConReadKey(), 0);
    EXPECT_TRUE(ConKeyPressed());  // the scan code is owed
    EXPECT_EQ(ConReadKey(), 0x3B);
    EXPECT_EQ(ConReadKey(), 0);
    EXPECT_EQ(ConReadKey(), 0x48);
    EXPECT_EQ(ConReadKey(), 13);
    EXPECT_FALSE(ConKeyPressed());
    // With the buffer empty, the owed scan code still counts as a key.
    host::KeyboardPush(0x3C00);  // F2
    EXPECT_EQ(ConReadKey(), 0);
    // The BIOS buffer is already empty, so the key that ConKeyPressed reports next is the scan
    // code the console itself still holds.
    EXPECT_FALSE(KbdTest());
    EXPECT_TRUE(ConKeyPressed());
    EXPECT_EQ(ConReadKey(), 0x3C);
    EXPECT_FALSE(ConKeyPressed());
    // Never echoed.
    EXPECT_EQ(ConRow(), 1);
    EXPECT_EQ(ConColumn(), 1);
    EXPECT_EQ(Char(1, 1), ' ');
}

// Time is read from the simulated machine's clock in microseconds: 1000 ms must advance it by at
// least 1,000,000 and by less than a tenth more.
TEST_F(ConsoleTest, DelayIsABusyWaitOfVirtualTime) {
    Start({});
    ConStart();
    const uint64_t before = host::NowMicros();
    ConDelay(1000);
    const uint64_t waited = host::NowMicros() - before;
    EXPECT_GE(waited, 1000000u);
    EXPECT_LT(waited, 1100000u);
}

}  // namespace
