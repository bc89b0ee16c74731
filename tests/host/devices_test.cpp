// The core's devices on a headless machine: keyboard buffer, mouse driver,
// memory blocks, clock, log and the stops of a run.
#include "host_fixture.h"
#include "platform/bios_reset.h"
#include "platform/dos_clock.h"
#include "platform/dos_memory.h"
#include "platform/keyboard_bios.h"
#include "platform/mouse_driver.h"
#include "platform/speaker.h"
#include "platform/user_break.h"
#include "platform/video_bios.h"

using hosttest::Start;

namespace {

// Sixteen codes are offered, 0x1E01 to 0x1E10. Reading back 1 to 15 shows that a full buffer
// refuses the newest key and overwrites none of the older ones.
TEST(Keyboard, BufferHoldsFifteenKeysInOrderAndDropsTheSixteenth) {
    Start({});
    for (uint16_t i = 1; i <= 16; ++i) host::KeyboardPush(uint16_t(0x1E00 + i));
    for (uint16_t i = 1; i <= 15; ++i) {
        ASSERT_TRUE(KbdTest());
        EXPECT_EQ(KbdRead(), 0x1E00 + i);
    }
    EXPECT_FALSE(KbdTest()) << "the 16th key must have been dropped";
    // Wrapping around the ring keeps the order.
    for (uint16_t i = 0; i < 10; ++i) host::KeyboardPush(uint16_t(0x3000 + i));
    // Fifteen keys have already gone through, so ten more run past the end of a ring of sixteen
    // slots.
    for (uint16_t i = 0; i < 10; ++i) EXPECT_EQ(KbdRead(), 0x3000 + i);
}

TEST(Keyboard, TestTakesNothing) {
    Start({});
    host::KeyboardPush(0x1C0D);
    EXPECT_TRUE(KbdTest());
    EXPECT_TRUE(KbdTest());
    EXPECT_EQ(KbdRead(), 0x1C0D);
    EXPECT_FALSE(KbdTest());
}

// A break leaves two traces that are taken separately: KbdRead removes the zero key, BrkClear
// lowers the flag.
TEST(Keyboard, UserBreakIsNotedAndLeavesAZeroKey) {
    Start({});
    EXPECT_FALSE(BrkPending());
    host::KeyboardBreak();
    EXPECT_TRUE(BrkPending());
    EXPECT_EQ(KbdRead(), 0x0000);
    EXPECT_TRUE(BrkPending()) << "reading the key does not take the break";
    BrkClear();
    EXPECT_FALSE(BrkPending());
}

TEST(Keyboard, ReadOnAnEmptyBufferWaitsForTheScriptedKey) {
    hosttest::TempDir dir;
    hosttest::WriteFile(dir / "s", "wait 250\nkey Esc\n");
    Start({"--script", dir / "s"});
    EXPECT_FALSE(KbdTest());
    // The buffer is empty, so the read itself has to carry virtual time on to the script's 250 ms.
    // The high byte 01 is the scan code of Esc, the low byte 1B its ASCII code.
    EXPECT_EQ(KbdRead(), 0x011B);
    EXPECT_GE(host::NowMicros(), 250000u);
    // The wait may overshoot the key's moment by less than 10 ms.
    EXPECT_LT(host::NowMicros(), 260000u);
}

TEST(Keyboard, ScriptKeysBeforeTheFirstWaitAreThereAtStart) {
    hosttest::TempDir dir;
    hosttest::WriteFile(dir / "s", "key a\ntype bc\nwait 10\nkey d\n");
    Start({"--script", dir / "s"});
    EXPECT_EQ(host::NowMicros(), 0u);
    EXPECT_TRUE(KbdTest());
    EXPECT_EQ(KbdRead(), 0x1E61);
    EXPECT_EQ(KbdRead(), 0x3062);
    EXPECT_EQ(KbdRead(), 0x2E63);
    // The d is due at 10 ms and must not show up along with the three keys of time 0.
    EXPECT_FALSE(KbdTest());
}

TEST(KeyboardDeath, ReadWithNoKeyComingEndsAtMaxTime) {
    Start({"--max-time", "2"});
    // Without a script no key can come, so --max-time alone ends the wait. The exit happens in the
    // death test's child process, and the test itself goes on.
    EXPECT_EXIT(KbdRead(), testing::ExitedWithCode(124), "");
}

TEST(Mouse, ResetAnswersUnlessThereIsNoDriver) {
    Start({});
    EXPECT_EQ(MouReset(), 0xFFFF);
    Start({"--no-mouse"});
    EXPECT_EQ(MouReset(), 0);
    // Without a driver a show has no effect, where with one a single show after the reset would
    // make the pointer visible.
    MouShow();
    EXPECT_FALSE(host::MousePointer().shown);
}

// The pointer is visible only while the counter is 0. From the reset on it runs -1, show 0, show
// 0, hide -1, hide -2, show -1, show 0.
TEST(Mouse, ShowCounterStopsAtZeroAndEachHideNeedsAShow) {
    Start({});
    MouReset();
    EXPECT_FALSE(host::MousePointer().shown) << "hidden after reset";
    MouShow();
    EXPECT_TRUE(host::MousePointer().shown);
    MouShow();
    MouHide();
    EXPECT_FALSE(host::MousePointer().shown) << "a second show must not go above 0";
    MouHide();
    MouShow();
    EXPECT_FALSE(host::MousePointer().shown) << "two hides need two shows";
    MouShow();
    EXPECT_TRUE(host::MousePointer().shown);
    MouHide();
    MouReset();
    MouShow();
    EXPECT_TRUE(host::MousePointer().shown) << "reset puts the counter back to -1";
}

TEST(Mouse, PositionIsClampedToTheRange) {
    Start({});
    MouReset();
    i16 x, y;
    u16 b;
    MouRead(x, y, b);
    EXPECT_EQ(x, 320);
    EXPECT_EQ(y, 100);
    // Each axis is clamped by itself: -10 goes up to 0 and 500 down to 199, the edges of the range
    // after a reset.
    MouSetPosition(-10, 500);
    MouRead(x, y, b);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 199);
    MouSetRangeX(100, 200);
    // Sorted, the range is 50 to 150, so the pointer's 199 comes down to 150 without any motion.
    MouSetRangeY(150, 50);  // the driver sorts the two
    MouRead(x, y, b);
    EXPECT_EQ(x, 100) << "a new range pulls the pointer in";
    EXPECT_EQ(y, 150);
    host::MouseMoveTo(1000, 0);
    MouRead(x, y, b);
    EXPECT_EQ(x, 200);
    EXPECT_EQ(y, 50);
    // The step starts from the clamped position (200, 50), not from the 1000 asked for before: 200
    // - 30 = 170 and 50 + 40 = 90.
    host::MouseMoveBy(-30, 40);
    MouRead(x, y, b);
    EXPECT_EQ(x, 170);
    EXPECT_EQ(y, 90);
    MouReset();
    MouSetPosition(639, 199);
    MouRead(x, y, b);
    EXPECT_EQ(x, 639) << "reset restores the whole range";
    EXPECT_EQ(y, 199);
}

TEST(Mouse, ButtonsAndShape) {
    Start({});
    MouReset();
    // Button n is bit n of the state, so 0 and 2 together give 1 + 4 = 5, and releasing 0 leaves
    // 4.
    host::MouseButton(0, true);
    host::MouseButton(2, true);
    i16 x, y;
    u16 b;
    MouRead(x, y, b);
    EXPECT_EQ(b, 5);
    host::MouseButton(0, false);
    MouRead(x, y, b);
    EXPECT_EQ(b, 4);
    u16 masks[32];
    // Both bytes of a word hold its index, which shows where it ends up: words 0 to 15 are the
    // screen mask, 16 to 31 the cursor mask, whose first is 16 * 0x0101 = 0x1010.
    for (int i = 0; i < 32; ++i) masks[i] = u16(i * 0x0101);
    MouSetShape(7, 3, masks);
    host::PointerShape p = host::MousePointer();
    EXPECT_EQ(p.hotX, 7);
    EXPECT_EQ(p.hotY, 3);
    EXPECT_EQ(p.screenMask[15], 0x0F0F);
    EXPECT_EQ(p.cursorMask[0], 0x1010);
}

// The heap is counted in bytes, not in paragraphs of 16: 601 taken from 1000 leaves 399, where
// rounding up to 608 would leave 392.
TEST(Memory, ReservationsTakeExactlyTheirSizeFromTheHeap) {
    Start({"--heap", "1000"});
    EXPECT_EQ(MemLargestFree(), 1000u);
    FarPtr a, b, c;
    ASSERT_TRUE(MemReserve(601, a));
    EXPECT_EQ(MemLargestFree(), 399u);
    EXPECT_FALSE(MemReserve(400, b));
    EXPECT_EQ(MemLargestFree(), 399u) << "a refused reservation takes nothing";
    ASSERT_TRUE(MemReserve(399, b));
    EXPECT_EQ(MemLargestFree(), 0u);
    EXPECT_FALSE(MemReserve(1, c));
    // The blocks are apart: writing one leaves the other alone.
    for (u16 i = 0; i < 601; ++i) MemSetByte(a, i, u8(i));
    for (u16 i = 0; i < 399; ++i) MemSetByte(b, i, 0xAA);
    // The first block is read again only after the second is filled, so an overlap would show as
    // 0xAA. The pattern repeats after 256 bytes.
    for (u16 i = 0; i < 601; ++i) ASSERT_EQ(MemGetByte(a, i), u8(i)) << i;
    EXPECT_EQ(MemGetByte(b, 0), 0xAA);
    EXPECT_EQ(MemGetByte(b, 398), 0xAA);
    // The host view covers a block but never runs past its end.
    ASSERT_NE(host::MemoryAt(a, 601), nullptr);
    EXPECT_EQ(host::MemoryAt(a, 601)[600], u8(600));
    EXPECT_EQ(host::MemoryAt(a, 602), nullptr);
    // 300 + 100 is 400, one byte past the block's 399.
    EXPECT_EQ(host::MemoryAt(FarPtr{b.seg, 300}, 100), nullptr);
    // A normalised pointer reaches the same byte.
    EXPECT_EQ(MemGetByte(FarPtr{u16(a.seg + 1), 0}, 4), u8(20));
}

TEST(Memory, DefaultHeapAndRomBlocks) {
    Start({});
    EXPECT_EQ(MemLargestFree(), 400000u);
    const uint8_t font[3] = {1, 2, 3};
    FarPtr rom = host::MemoryAddRom(font, 3);
    EXPECT_EQ(MemGetByte(rom, 2), 3);
    MemSetByte(rom, 2, 9);
    EXPECT_EQ(MemGetByte(rom, 2), 3) << "writes to ROM are dropped";
    // The ROM pointer was handed out before this second start and has to stay valid across it.
    Start({"--heap", "10"});
    EXPECT_EQ(MemGetByte(rom, 1), 2) << "ROM survives a new heap";
}

TEST(MemoryDeath, StrayAccessStopsTheRun) {
    Start({"--heap", "100"});
    FarPtr a;
    ASSERT_TRUE(MemReserve(16, a));
    // Offsets 0 to 15 belong to the block. Offset 16 is refused although the heap still has 84
    // bytes free.
    EXPECT_EXIT(MemGetByte(a, 16), testing::ExitedWithCode(125), "outside reserved memory");
}

TEST(Clock, RunsFromTheClockOptionAcrossYearAndLeapDay) {
    Start({"--clock", "2026-12-31 23:59:59"});
    DosDate d;
    DosTime t;
    ClkGetDate(d);
    EXPECT_EQ(d.year, 2026);
    EXPECT_EQ(d.month, 12);
    EXPECT_EQ(d.day, 31);
    EXPECT_EQ(d.weekday, 4);  // Thursday
    // One and a half seconds after 23:59:59 is 00:00:00.50 of the next day, so date, weekday and
    // hundredths all have to follow. Weekdays count from Sunday as 0.
    host::Advance(1500000);
    ClkGetTime(t);
    ClkGetDate(d);
    EXPECT_EQ(d.year, 2027);
    EXPECT_EQ(d.month, 1);
    EXPECT_EQ(d.day, 1);
    EXPECT_EQ(d.weekday, 5);
    EXPECT_EQ(t.hour, 0);
    EXPECT_EQ(t.minute, 0);
    EXPECT_EQ(t.second, 0);
    EXPECT_EQ(t.hundredths, 50);
    Start({"--clock", "2024-02-28 23:59:59"});
    host::Advance(1000000);
    ClkGetDate(d);
    EXPECT_EQ(d.month, 2);
    EXPECT_EQ(d.day, 29);
    EXPECT_EQ(d.weekday, 4);
}

TEST(Clock, EveryTimeOfDayCallCostsVirtualTime) {
    Start({"--clock", "2026-06-01 12:00:00"});
    DosTime t;
    for (int i = 0; i < 25000; ++i) ClkGetTime(t);
    EXPECT_EQ(host::NowMicros(), 25000u * host::CostTimeOfDay);
    // 25000 calls have to add up to at least one second and less than two, so a call costs roughly
    // 40 to 80 microseconds.
    EXPECT_EQ(t.second, 1);
}

TEST(ClockDeath, PollingEndsAtMaxTimeWithStatus124) {
    Start({"--max-time", "0.5"});
    // The loop has no end of its own. It stops because each call moves virtual time towards the
    // limit of half a second.
    EXPECT_EXIT(
        {
            DosTime t;
            for (;;) ClkGetTime(t);
        },
        testing::ExitedWithCode(124), "");
}

TEST(Log, EventsCarryTheVirtualTimeInMilliseconds) {
    hosttest::TempDir dir;
    Start({"--log", dir / "log"});
    host::Advance(1500);
    SpkOn(440);
    host::Advance(250000);
    SpkOff();
    VidSetCursorShape(0x20, 0x00);
    host::LogEvent("video-mode 18");
    std::vector<std::string> lines = hosttest::Lines(hosttest::ReadFile(dir / "log"));
    // Stamps are cut to whole milliseconds, not rounded: 1500 microseconds give 1 and 251500 give
    // 251. The frequency is written in decimal, the cursor shape in hexadecimal.
    std::vector<std::string> expected = {"1 sound 440", "251 nosound", "251 cursor 20 00", "251 video-mode 18"};
    EXPECT_EQ(lines, expected);
}

// The far jump and the keyboard controller's reset line restart alike.
TEST(LogDeath, RestartLogsTheFlagAndEndsWith254) {
    struct Case {
        const char* name;
        void (*restart)();
        u16 flag;
        const char* log;
    } cases[] = {
        {"far jump", [] { RstJump(); }, 0x7F7F, "0 reset 7F7F\n"},
        {"reset line", RstPulseResetLine, 0x1234, "0 reset 1234\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hosttest::TempDir dir;
        Start({"--log", dir / "log"});
        RstSetFlag(c.flag);
        // The restart ends the child process, and the log it leaves on disk is then read here. The
        // flag set before has to reach that log.
        EXPECT_EXIT(c.restart(), testing::ExitedWithCode(254), "");
        EXPECT_EQ(hosttest::ReadFile(dir / "log"), c.log);
    }
}

}  // namespace
