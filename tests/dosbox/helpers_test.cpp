// The batch helpers as COM files in DOSBox: exit codes, keys left for the
// next program, and the text screen compared cell by cell with what the host
// build shows for the same run.
#include "dosbox_harness.h"

#include <sys/stat.h>

namespace {

using dosbox::TempDir;

struct ScreenCase {
    const char* name;
    std::vector<std::string> keys;  // typed ahead by PUTKEYS.COM
    std::string command;            // the helper with its parameters
    std::string hostProgram, hostArgs, hostScript;
    std::string cursor = "";  // CURSOR.TXT of SCRDUMP when it matters
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.command; }

class HelperScreen : public ::testing::TestWithParam<ScreenCase> {};

// Screen after the helper on a cleared screen, cursor at the top left in
// attribute 07, as the host machine starts.
TEST_P(HelperScreen, ExitsWithZeroAndShowsWhatTheHostShows) {
    const ScreenCase& c = GetParam();
    std::string com = c.command.substr(0, c.command.find(' '));
    std::string missing = dosbox::Missing({dosbox::ProgramCom(com), dosbox::TestCom("SCRDUMP"), dosbox::TestCom("PUTKEYS"),
                                           dosbox::HostProgram(c.hostProgram)},
                                          false);
    if (!missing.empty()) GTEST_SKIP() << "missing:" << missing;
    TempDir drive;
    drive.CopyIn(dosbox::ProgramCom(com), com + ".COM");
    drive.CopyIn(dosbox::TestCom("SCRDUMP"), "SCRDUMP.COM");
    drive.CopyIn(dosbox::TestCom("PUTKEYS"), "PUTKEYS.COM");
    std::vector<std::string> commands = {"CLS"};
    std::string keys;
    for (const std::string& k : c.keys) keys += " " + k;
    if (!keys.empty()) commands.push_back("PUTKEYS" + keys);
    commands.push_back(c.command);
    commands.push_back("IF ERRORLEVEL 1 GOTO END");
    commands.push_back("SCRDUMP");
    commands.push_back(":END");
    // The chain records SCRDUMP's code (0) or the helper's when it failed.
    ASSERT_EQ(dosbox::RunHeadless(drive, commands), 0);
    std::vector<std::string> dos = dosbox::DosScreen(drive);
    int status = -1;
    std::vector<std::string> host = dosbox::HostScreen(c.hostProgram, c.hostArgs.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.hostArgs},
                           c.hostScript, &status);
    ASSERT_EQ(status, 0);
    ASSERT_EQ(dos.size(), 51u);
    ASSERT_EQ(host.size(), 51u);
    for (size_t i = 0; i < dos.size(); ++i) EXPECT_EQ(dos[i], host[i]) << "dump line " << i + 1;
    if (!c.cursor.empty()) {
        EXPECT_EQ(drive.Read("CURSOR.TXT"), c.cursor);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Dosbox, HelperScreen,
    ::testing::Values(ScreenCase{"CountdownWithoutCount", {}, "COUNTDWN", "countdown", "", ""},
                      ScreenCase{"CountdownZero", {}, "COUNTDWN 0", "countdown", "0", ""},
                      ScreenCase{"CountdownTrailingLetter", {}, "COUNTDWN 10s", "countdown", "10s", ""},
                      ScreenCase{"CountdownWrapsToZero", {}, "COUNTDWN 65536", "countdown", "65536", ""},
                      // Row Y = 5 (from 0) after the box, then three line ends;
                      // DOSBox's text cursor is lines 6-7.
                      ScreenCase{"CountdownOne", {}, "COUNTDWN 1", "countdown", "1", "", "08 00 06 07"},
                      ScreenCase{"CountdownTwo", {}, "COUNTDWN 2", "countdown", "2", ""},
                      ScreenCase{"Poweroff", {}, "POWEROFF", "poweroff", "", "", "07 00 06 07"},
                      ScreenCase{"WaitkeyEndsOnKey", {"a"}, "WAITKEY", "waitkey", "", "key a\n", "01 00 06 07"},
                      // Two line ends before the question, two after it, two
                      // after the answer; the cursor shape 1Eh-1Fh again.
                      ScreenCase{"ColdbootRefused", {"n"}, "COLDBOOT", "coldboot", "", "key n\n", "06 00 1E 1F"},
                      // One ticker character, then the notice box; the key is gone.
                      ScreenCase{"NoticeWithKeyWaiting", {"a"}, "NOTICE", "notice", "", "key a\n", "0D 00 06 07"}),
    [](const ::testing::TestParamInfo<ScreenCase>& i) { return std::string(i.param.name); });

struct KeysCase {
    const char* name;
    std::string keys;
    std::string command;
    int keysLeft;
};

void PrintTo(const KeysCase& c, std::ostream* os) { *os << c.keys << " / " << c.command; }

class HelperKeys : public ::testing::TestWithParam<KeysCase> {};

// PUTKEYS.COM without words ends with the number of keys still waiting.
TEST_P(HelperKeys, LeavesTheRightKeysForTheNextProgram) {
    const KeysCase& c = GetParam();
    std::string com = c.command.substr(0, c.command.find(' '));
    std::string missing = dosbox::Missing({dosbox::ProgramCom(com), dosbox::TestCom("PUTKEYS")}, false);
    if (!missing.empty()) GTEST_SKIP() << "missing:" << missing;
    TempDir drive;
    drive.CopyIn(dosbox::ProgramCom(com), com + ".COM");
    drive.CopyIn(dosbox::TestCom("PUTKEYS"), "PUTKEYS.COM");
    EXPECT_EQ(dosbox::RunHeadless(drive, {"PUTKEYS " + c.keys, c.command, "IF ERRORLEVEL 1 GOTO END", "PUTKEYS", ":END"}),
              c.keysLeft);
}

INSTANTIATE_TEST_SUITE_P(Dosbox, HelperKeys,
                         ::testing::Values(KeysCase{"WaitkeyTakesBothCodesOfAFunctionKey", "F1", "WAITKEY", 0},
                                           KeysCase{"WaitkeyTakesOneKey", "a b", "WAITKEY", 1},
                                           KeysCase{"ColdbootRefusesOnFunctionKeyAndTakesItWhole", "F1 x", "COLDBOOT", 1},
                                           KeysCase{"ColdbootRefusesOnEscape", "ESC", "COLDBOOT", 0},
                                           KeysCase{"CountdownReadsNoKeys", "5 6", "COUNTDWN 1", 2}),
                         [](const ::testing::TestParamInfo<KeysCase>& i) { return std::string(i.param.name); });

// "J": the far jump to the reset entry. DOSBox answers it by quitting, so the
// batch file never goes on.
TEST(DosboxColdboot, AnswerJRestartsTheMachine) {
    std::string missing = dosbox::Missing({dosbox::ProgramCom("COLDBOOT"), dosbox::TestCom("PUTKEYS")}, false);
    if (!missing.empty()) GTEST_SKIP() << "missing:" << missing;
    for (const char* key : {"J", "j"}) {
        TempDir drive;
        drive.CopyIn(dosbox::ProgramCom("COLDBOOT"), "COLDBOOT.COM");
        drive.CopyIn(dosbox::TestCom("PUTKEYS"), "PUTKEYS.COM");
        std::string log;
        EXPECT_EQ(dosbox::RunHeadless(drive, {std::string("PUTKEYS ") + key, "COLDBOOT"}, 60, &log), -1) << key;
        EXPECT_NE(log.find("Reboot requested"), std::string::npos) << key << ": " << log;
    }
}

}  // namespace

namespace {

// The platform layer's own check program: every INT, port and far-memory
// service against the real thing.
TEST(DosboxPlatform, EveryServiceAnswersAsDosDoes) {
    std::string missing = dosbox::Missing({dosbox::TestCom("DOSCHECK")}, false);
    if (!missing.empty()) GTEST_SKIP() << "missing:" << missing;
    TempDir drive;
    drive.CopyIn(dosbox::TestCom("DOSCHECK"), "DOSCHECK.COM");
    mkdir(drive.File("SUBDIR").c_str(), 0755);
    int failed = dosbox::RunHeadless(drive, {"DOSCHECK a  b"});
    std::string report = drive.Read("CHECK.TXT");
    EXPECT_EQ(failed, 0) << report;
    EXPECT_NE(report.find("speaker ok"), std::string::npos) << "the check did not run to its end:\n" << report;
}

// The busy-wait clock with the PIT's counter stepping by one (mode 2), which
// it must not take for the BIOS's usual mode 3: every wait would last twice
// as long. The failed checks are the exit code.
TEST(DosboxPlatform, BusyWaitKeepsPaceWithThePitInMode2) {
    std::string missing = dosbox::Missing({dosbox::TestCom("TIMECHK")}, false);
    if (!missing.empty()) GTEST_SKIP() << "missing:" << missing;
    TempDir drive;
    drive.CopyIn(dosbox::TestCom("TIMECHK"), "TIMECHK.COM");
    // At a fixed speed every pass of a loop takes the same time, so counts
    // read in a tight loop may all have one parity in mode 2 too (BENCH.COM
    // at 20000 cycles saw only even ones).
    for (const char* cycles : {"max", "fixed 3000", "fixed 20000"})
        EXPECT_EQ(dosbox::RunHeadless(drive, {std::string("CONFIG -set cpu cycles=") + cycles, "TIMECHK"}), 0) << cycles;
}

}  // namespace

