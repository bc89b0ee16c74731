// The batch helpers as COM files in DOSBox: exit codes, keys left for the
// next program, and the text screen compared cell by cell with what the host
// build shows for the same run.
#include "dosbox_harness.h"
#include "helper_screens.h"

#include <sys/stat.h>

namespace {

using dosbox::TempDir;

using dosbox::HelperScreenCase;

class HelperScreen : public ::testing::TestWithParam<HelperScreenCase> {};

// Screen after the helper on a cleared screen, cursor at the top left in
// attribute 07, as the host machine starts.
TEST_P(HelperScreen, ExitsWithZeroAndShowsWhatTheHostShows) {
    const HelperScreenCase& c = GetParam();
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
    dosbox::ExpectTheHostsScreen(dos, c);
    if (::testing::Test::HasFatalFailure()) return;
    if (!c.cursor.empty()) {
        EXPECT_EQ(drive.Read("CURSOR.TXT"), c.cursor);
    }
}

// The cases FreeDOS runs too, and DOSBox's own: countdown's parameter.
std::vector<HelperScreenCase> DosboxHelperScreens() {
    std::vector<HelperScreenCase> cases = {
        {"CountdownWithoutCount", {}, "COUNTDWN", "countdown", {}, ""},
        {"CountdownZero", {}, "COUNTDWN 0", "countdown", {"0"}, ""},
        {"CountdownTrailingLetter", {}, "COUNTDWN 10s", "countdown", {"10s"}, ""},
        {"CountdownWrapsToZero", {}, "COUNTDWN 65536", "countdown", {"65536"}, ""},
        {"CountdownTwo", {}, "COUNTDWN 2", "countdown", {"2"}, ""},
    };
    for (const HelperScreenCase& c : dosbox::HelperScreens()) cases.push_back(c);
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Dosbox, HelperScreen, ::testing::ValuesIn(DosboxHelperScreens()),
                         [](const ::testing::TestParamInfo<HelperScreenCase>& i) { return std::string(i.param.name); });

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

