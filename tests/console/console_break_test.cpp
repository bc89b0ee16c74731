// The ways the console ends a program: the user break, noticed by whichever
// console operation comes next, and the speaker events it leaves in the log.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "console/console.h"
#include "platform/dos_process.h"
#include "platform/keyboard_bios.h"
#include "platform/video_bios.h"
#include "platform/host/machine.h"
#include "tests/console/console_fixture.h"

namespace {

using ConsoleBreakTest = ConsoleFixture;

// The name labels failures and also forms part of the dump's file name, so it must be unique in
// the table; run is called in the child process with a break already pending.
struct Operation {
    const char* name;
    std::function<void()> run;
};

// An operation that returns reaches PrcExit(0), so exit code 255 shows that the break ended the
// program inside it. Two keys wait ahead of the break; the key read must stop rather than hand out
// the first.
TEST_F(ConsoleBreakTest, EveryOperationNoticesTheBreak) {
    const Operation operations[] = {
        {"write", [] { ConWrite("ZZ"); }},
        {"write char", [] { ConWriteChar('Z'); }},
        {"write text", [] { Text t; TextSet(t, "ZZ"); ConWriteText(t); }},
        {"line end", [] { ConLineEnd(); }},
        {"key test", [] { ConKeyPressed(); }},
        {"key read", [] { ConReadKey(); }},
        {"delay", [] { ConDelay(10); }},
        {"sound", [] { ConSound(440); }},
        {"nosound", [] { ConNoSound(); }},
        {"colours", [] { SetTextColours(15, 4); ConWrite("ZZ"); }},
        {"goto", [] { ConGotoXY(1, 1); ConWrite("ZZ"); }},
        {"clear", [] { ConClear(); }},
        {"row", [] { ConRow(); }},
    };
    // EXPECT_EXIT runs its block in a child process, so the rows share no machine state. The dump
    // file is what carries the child's screen back to the parent.
    for (const Operation& op : operations) {
        SCOPED_TRACE(op.name);
        const std::string dump = Path(std::string("dump_") + op.name);
        EXPECT_EXIT(
            {
                Start({"--cursor", "25,1", "--text-dump", dump});
                ConStart();
                SetTextColours(14, 1);
                ConWrite("ok");
                host::KeyboardPush(0x1E61);
                host::KeyboardPush(0x3B00);
                host::KeyboardBreak();
                op.run();
                PrcExit(0);
            },
            ::testing::ExitedWithCode(255), "");
        const std::string text = Read(dump);
        ASSERT_FALSE(text.empty());
        // "^C" right after the output, in its colours, and then a line end,
        // which scrolled the bottom row up: nothing of the operation itself.
        EXPECT_EQ(DumpLine(text, 24), "ok^C" + std::string(76, ' '));
        // Row 25 would show ZZ here if a write had gone through before the stop.
        EXPECT_EQ(DumpLine(text, 25), std::string(80, ' '));
        EXPECT_EQ(DumpLine(text, 26 + 24).substr(0, 10), "1E1E1E1E07");
        EXPECT_EQ(DumpLine(text, 26 + 25).substr(0, 2), "1E");
    }
}

// No PrcExit follows the key test: if it returned, the block would end without an exit and the
// test would fail.
TEST_F(ConsoleBreakTest, WaitingKeysAreDiscarded) {
    // The keyboard is looked at from an exit handler, after the console's
    // stop and before the process is gone.
    EXPECT_EXIT(
        {
            Start({});
            ConStart();
            host::KeyboardPush(0x1E61);
            host::KeyboardPush(0x1F73);
            host::KeyboardBreak();
            std::atexit([] { std::fprintf(stderr, KbdTest() ? "keys left\n" : "keyboard empty\n"); });
            ConKeyPressed();
        },
        ::testing::ExitedWithCode(255), "keyboard empty");
}

// The keyboard is empty when the read begins, so the break from the script arrives while it waits.
// A read that returned would lead to exit code 0.
TEST_F(ConsoleBreakTest, BreakWhileWaitingForAKeyEndsThatRead) {
    const std::string script = Path("script"), dump = Path("dump");
    support::WriteFile(script, "wait 300\nkey Ctrl+Break\n");
    EXPECT_EXIT(
        {
            Start({"--script", script, "--text-dump", dump});
            ConStart();
            ConReadKey();
            std::fprintf(stderr, "read returned\n");
            PrcExit(0);
        },
        ::testing::ExitedWithCode(255), "");
    EXPECT_EQ(DumpLine(Read(dump), 1).substr(0, 3), "^C ");
}

// The mode is set after ConStart, which would itself turn mode 12h back into text mode 3.
TEST_F(ConsoleBreakTest, BreakInAGraphicsModeEndsToo) {
    EXPECT_EXIT(
        {
            Start({});
            ConStart();
            VidSetMode(0x12);
            host::KeyboardBreak();
            ConKeyPressed();
            PrcExit(0);
        },
        ::testing::ExitedWithCode(255), "");
}

// Counterpart to the tests above: code 7 differs both from the break's 255 and from a plain 0. The
// key is pushed first so that the read need not wait.
TEST_F(ConsoleBreakTest, NoBreakNoStop) {
    EXPECT_EXIT(
        {
            Start({});
            ConStart();
            host::KeyboardPush(0x1E61);
            ConReadKey();
            ConWrite("fine");
            PrcExit(7);
        },
        ::testing::ExitedWithCode(7), "");
}

TEST_F(ConsoleBreakTest, SoundAndSilenceAreLoggedWithTheWaitBetween) {
    const std::string log = Path("log");
    EXPECT_EXIT(
        {
            Start({"--log", log});
            ConStart();
            ConSound(420);
            ConDelay(200);
            ConNoSound();
            PrcExit(0);
        },
        ::testing::ExitedWithCode(0), "");
    const std::string text = Read(log);
    long soundAt = -1, silenceAt = -1;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        long ms = 0;
        char event[64] = {};
        // A log line counts only if it has a time in milliseconds and an event text; 63 characters
        // leave room for the terminating zero.
        if (std::sscanf(line.c_str(), "%ld %63[^\n]", &ms, event) != 2) continue;
        if (std::string(event) == "sound 420") soundAt = ms;
        if (std::string(event) == "nosound") silenceAt = ms;
    }
    // Still -1 means the event was not logged, and the difference below would be meaningless.
    ASSERT_GE(soundAt, 0) << text;
    ASSERT_GE(silenceAt, 0) << text;
    EXPECT_GE(silenceAt - soundAt, 200);
    // Up to 10 ms beyond the delay are allowed between the two events.
    EXPECT_LE(silenceAt - soundAt, 210);
}

}  // namespace
