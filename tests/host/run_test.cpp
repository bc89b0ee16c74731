// Whole runs of the probe program: command line, scripted keys, exit codes,
// the stops at --max-time and at a cold start, and the files written at exit.
#include "host_fixture.h"

using hosttest::ReadFile;
using hosttest::RunProbe;

namespace {

// Row counts from 0. A dump has 51 lines, so a missing or cut file gives "<no dump>", which fails
// the caller's comparison instead of indexing past the end. On a row of blanks find_last_not_of
// returns npos, npos + 1 is 0, and the result is an empty string.
std::string DumpRow(const std::string& dumpPath, int row) {
    std::vector<std::string> lines = hosttest::Lines(ReadFile(dumpPath));
    if (lines.size() != 51) return "<no dump>";
    std::string s = lines[size_t(row)];
    return s.substr(0, s.find_last_not_of(' ') + 1);
}

// The host takes --heap 5000 out even behind an action, so the program sees only its own words.
// The quoted argument keeps both its blanks.
TEST(Run, CommandLineAndProgramPath) {
    hosttest::TempDir dir;
    auto r = RunProbe(dir, "--headless --text-dump dump show-args  --heap 5000 \"two  words\"");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(DumpRow(dir / "dump", 0), "[show-args two  words]");
    EXPECT_EQ(DumpRow(dir / "dump", 1), "C:\\HOST_PROBE.EXE");
    r = RunProbe(dir, "--headless --text-dump dump --program 'D:\\MENU\\MIRSANT.EXE' show-args");
    EXPECT_EQ(DumpRow(dir / "dump", 1), "D:\\MENU\\MIRSANT.EXE");
}

// Five reads use up Enter, a, b, F10 and the raw 00:68. KbdRead waits for a key that is not due
// yet, so the sound is logged at 300 + 1000 ms.
TEST(Run, ScriptedKeysInOrderWithTheirWaits) {
    hosttest::TempDir dir;
    hosttest::WriteFile(dir / "s", "key Enter\ntype ab\nwait 300\nkey F10\nwait 1000\nkey 00:68\n");
    auto r = RunProbe(dir, "--headless --script s --text-dump dump --log log keys 5 sound 100");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(DumpRow(dir / "dump", 2), "1C0D 1E61 3062 4400 6800");
    // The last key came at 1.3 s of virtual time, the end right after it.
    EXPECT_EQ(ReadFile(dir / "log"), "1300 sound 100\n1300 exit 0\n");
}

TEST(Run, ExitCodeIsLogged) {
    hosttest::TempDir dir;
    // shape reads its numbers as hex and then switches back to decimal for exit. In the log line
    // "20 cursor 20 00" the first 20 is the time in ms, the second the hex CH.
    auto r = RunProbe(dir, "--headless --log log delay 20 shape 20 0 exit 3");
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(ReadFile(dir / "log"), "20 cursor 20 00\n20 exit 3\n");
}

TEST(Run, MaxTimeEndsWith124AndStillWritesTheDump) {
    hosttest::TempDir dir;
    // spin polls the keyboard without end, so only the time limit can finish this run.
    auto r = RunProbe(dir, "--headless --max-time 2.5 --text-dump dump --log log spin");
    EXPECT_EQ(r.status, 124);
    EXPECT_EQ(DumpRow(dir / "dump", 4), "spinning") << "the dump shows the screen at the stop";
    EXPECT_EQ(ReadFile(dir / "log"), "") << "no exit line: the program did not end itself";
}

TEST(Run, WaitingForAKeyThatNeverComesEndsAtMaxTime) {
    hosttest::TempDir dir;
    // One key for two reads: the probe redraws row 2 after each key, so the first code is on the
    // screen while the second read waits.
    hosttest::WriteFile(dir / "s", "key a\n");
    auto r = RunProbe(dir, "--headless --script s --max-time 1 --text-dump dump keys 2");
    EXPECT_EQ(r.status, 124);
    EXPECT_EQ(DumpRow(dir / "dump", 2), "1E61");
}

TEST(Run, ColdStartEndsWith254) {
    hosttest::TempDir dir;
    // The reset must not return to the action loop: exit 1 would give status 1 and a second log
    // line.
    auto r = RunProbe(dir, "--headless --log log reset 7f7f exit 1");
    EXPECT_EQ(r.status, 254);
    EXPECT_EQ(ReadFile(dir / "log"), "0 reset 7F7F\n");
}

// The inter-application area stays in memory from one program to the next on
// a PC; --ica carries it between runs through a file.
TEST(Run, TheInterApplicationAreaGoesFromRunToRunThroughIca) {
    hosttest::TempDir dir;
    const std::string bytes = "4D0102030405060708090A0B0C0D0EFF";
    auto r = RunProbe(dir, "--headless --ica area --text-dump dump ica-show ica-put " + bytes + " exit 7");
    EXPECT_EQ(r.status, 7) << r.err;
    EXPECT_EQ(DumpRow(dir / "dump", 5), std::string(32, '0')) << "zeros when the file is not there yet";
    EXPECT_EQ(ReadFile(dir / "area").size(), 16u);
    r = RunProbe(dir, "--headless --ica area --text-dump dump ica-show");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(DumpRow(dir / "dump", 5), bytes);
    // Without the option nothing is carried, and a stop at --max-time still
    // writes the area back.
    r = RunProbe(dir, "--headless --text-dump dump ica-show");
    EXPECT_EQ(DumpRow(dir / "dump", 5), std::string(32, '0'));
    r = RunProbe(dir, "--headless --max-time 1 --ica area ica-put " + std::string(32, '1') + " spin");
    EXPECT_EQ(r.status, 124);
    EXPECT_EQ(ReadFile(dir / "area"), std::string(16, '\x11'));
    hosttest::WriteFile(dir / "short", "only 15 bytes..");
    r = RunProbe(dir, "--headless --ica short ica-show");
    EXPECT_EQ(r.status, 125);
    EXPECT_NE(r.err.find("--ica"), std::string::npos) << r.err;
}

TEST(Run, ClockOptionAndScriptDumps) {
    hosttest::TempDir dir;
    hosttest::WriteFile(dir / "s", "wait 61000\ntextdump mid\n");
    // The dump is taken at 61 s, between the first clock at 0 s and the second at 62 s, so row 3
    // still holds the starting time. A later dump would show 09:00:32.
    auto r = RunProbe(dir, "--headless --script s --clock '2026-03-01 08:59:30' clock delay 62000 clock");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(DumpRow(dir / "mid", 3), "2026-03-01 0 08:59:30.00");
}

TEST(Run, ScriptErrorStopsBeforeTheProgram) {
    hosttest::TempDir dir;
    hosttest::WriteFile(dir / "bad", "wait 10\nkey Nope\n");
    // Status 125 instead of 5 shows that the exit action was not reached.
    auto r = RunProbe(dir, "--headless --script bad exit 5");
    EXPECT_EQ(r.status, 125);
    EXPECT_NE(r.err.find("bad:2:"), std::string::npos) << r.err;
    r = RunProbe(dir, "--headless --script missing exit 5");
    EXPECT_EQ(r.status, 125);
}

}  // namespace

namespace {

// Interactive, with stdout no terminal: the final screen as plain UTF-8 text.
TEST(Run, InteractiveWithoutTerminalWritesTheScreenAsText) {
    hosttest::TempDir dir;
    // The cd makes the relative name out land in the temporary directory. Only the two written
    // rows come back, without trailing blanks or empty rows, and the two UTF-8 bytes of the umlaut
    // survive the way through the text screen.
    std::string command = "cd '" + dir.path + "' && '" HOST_PROBE "' delay 30 show-args M\xC3\xA4rz </dev/null >out";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(ReadFile(dir / "out"), "[delay 30 show-args M\xC3\xA4rz]\nC:\\HOST_PROBE.EXE\n");
}

}  // namespace
