// MENU.BAT in DOSBox, as the floppy has it and as INSTALL writes it: which
// program it runs for each exit code of the menu, with STANDIN.COM playing
// every program (each call logged to C:\CALLS.TXT, each exit code given), and
// the real COM files on a DOS older than 3.0.
#include "dosbox_harness.h"
#include "kit_programs.h"
#include "menu_bat_codes.h"

namespace {

using dosbox::TempDir;

const std::vector<std::string> kitPrograms = KitPrograms();

// The floppy's MENU.BAT as the floppy script writes it: CP437, CR LF.
std::string FloppyMenuBatch() {
    std::string text = dosbox::Utf8ToCp437(support::ReadFile(MIRSANT_FLOPPY_MENU)), out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// Where the batch file comes from and how the user starts it.
enum class Batch { Floppy, Installed };

struct Calls {
    const char* name;
    const char* menuCodes;      // MIRSANT's exit codes, one a run
    int menufailCode;           // MENUFAIL's own exit code
    std::vector<std::string> calls;  // C:\CALLS.TXT afterwards, a line each
    // CFGCHECK's exit codes, one a run (none: 0); nullptr: no CFGCHECK.COM,
    // as in an installation that predates it.
    const char* checkCodes = "";
};
void PrintTo(const Calls& c, std::ostream* os) { *os << c.name; }

class MenuBatch : public ::testing::TestWithParam<std::tuple<Calls, Batch>> {};

TEST_P(MenuBatch, RunsWhatTheCodeSaysAndMenufailAtMostOnce) {
    const Calls& c = std::get<0>(GetParam());
    const Batch batch = std::get<1>(GetParam());
    std::string missing = dosbox::Missing({dosbox::TestCom("STANDIN"), dosbox::ProgramCom("INSTALL")}, false);
    if (!missing.empty()) GTEST_SKIP() << "missing:" << missing;
    TempDir drive;
    // C:\SRC as the floppy: INSTALL, a stand-in for each program, MENU.BAT.
    drive.CopyIn(dosbox::ProgramCom("INSTALL"), "SRC/INSTALL.COM");
    for (const std::string& p : kitPrograms) drive.CopyIn(dosbox::TestCom("STANDIN"), std::string("SRC/") + p + ".COM");
    drive.Write("SRC/MIRSANT.BLD", "images");
    drive.Write("SRC/MENU.BAT", FloppyMenuBatch());
    drive.Write("TEMP/KEEP", "");
    // The editor's batch file the menu would have written.
    drive.Write("MIRSANT/M_EDIT.BAT", "REM\r\n");
    drive.Write("MIRSANT/MIRSANT.RC", c.menuCodes);
    drive.Write("MIRSANT/MENUFAIL.RC", std::to_string(c.menufailCode));
    if (c.checkCodes) drive.Write("MIRSANT/CFGCHECK.RC", c.checkCodes);
    std::vector<std::string> commands;
    if (batch == Batch::Installed) {
        commands = {"C:\\SRC\\INSTALL.COM C: > NUL", "C:", "CD \\TEMP", "CALL C:\\MIRSANT\\MENU.BAT C:"};
        if (!c.checkCodes) commands.insert(commands.begin() + 1, "DEL C:\\MIRSANT\\CFGCHECK.COM");
    } else {
        // The floppy's own batch file, run where the programs are.
        for (const std::string& p : kitPrograms)
            if (c.checkCodes || p != "CFGCHECK")
                drive.CopyIn(dosbox::TestCom("STANDIN"), std::string("MIRSANT/") + p + ".COM");
        drive.Write("MIRSANT/MIRSANT.DAT", "list");
        drive.Write("MIRSANT/MENU.BAT", FloppyMenuBatch());
        commands = {"C:", "CD \\MIRSANT", "CALL MENU.BAT C:"};
    }
    const int code = dosbox::RunHeadless(drive, commands, 60);
    std::string expected;
    for (const std::string& line : c.calls) expected += line + "\r\n";
    EXPECT_EQ(drive.Read("CALLS.TXT"), expected);
    // Nothing ran after the last call: its code is the batch file's.
    const bool menufailLast = c.calls.back().rfind("MENUFAIL", 0) == 0;
    EXPECT_EQ(code, menufailLast ? c.menufailCode : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Dosbox, MenuBatch,
    ::testing::Combine(
        ::testing::Values(
            Calls{"Quit", "0", 0, {"MIRSANT C:"}},
            // The start files are checked first; with nothing missing the
            // check gives 0 and the restart follows.
            Calls{"WarmStart", "1", 0, {"MIRSANT C:", "CFGCHECK C: /F", "WARMBOOT"}},
            // The menu has asked: the cold start too comes at once.
            Calls{"ColdStart", "2 0", 0, {"MIRSANT C:", "CFGCHECK C: /F", "WARMBOOT /K"}},
            // Any code but 0 (1 after N, 255 after Ctrl+Break at the
            // question, 2 as without /F): no restart, the menu again.
            Calls{"WarmStartRefusedAtTheCheck", "1 0", 0, {"MIRSANT C:", "CFGCHECK C: /F", "MIRSANT C:"}, "1"},
            Calls{"ColdStartRefusedThenWarmAccepted", "2 1", 0,
                  {"MIRSANT C:", "CFGCHECK C: /F", "MIRSANT C:", "CFGCHECK C: /F", "WARMBOOT"}, "1 0"},
            Calls{"CheckUnreadable", "2 0", 0, {"MIRSANT C:", "CFGCHECK C: /F", "MIRSANT C:"}, "2"},
            Calls{"CheckBroken", "1 0", 0, {"MIRSANT C:", "CFGCHECK C: /F", "MIRSANT C:"}, "255"},
            // Without CFGCHECK.COM the restart comes unchecked, as before
            // it, instead of the menu's own code sending the loop back.
            Calls{"WarmStartWithoutTheCheck", "1 0", 0, {"MIRSANT C:", "WARMBOOT"}, nullptr},
            Calls{"ColdStartWithoutTheCheck", "2 0", 0, {"MIRSANT C:", "WARMBOOT /K"}, nullptr},
            Calls{"EditorThenTheMenuAgain", "3 0", 0, {"MIRSANT C:", "WAITKEY", "MIRSANT C:"}},
            Calls{"FatalError", "97", 0, {"MIRSANT C:", "MENUFAIL 97"}},
            Calls{"LowestFailure", "4", 0, {"MIRSANT C:", "MENUFAIL 4"}},
            // MENUFAIL's own failures (98 on a 286 or an old DOS, 8 without
            // memory, 255 after Ctrl+Break) end the loop all the same.
            Calls{"MenufailRefusesTheMachine", "5", 98, {"MIRSANT C:", "MENUFAIL 5"}},
            Calls{"MenufailWithoutMemory", "255", 8, {"MIRSANT C:", "MENUFAIL 255"}},
            Calls{"MenufailBroken", "101", 255, {"MIRSANT C:", "MENUFAIL 101"}}),
        ::testing::Values(Batch::Floppy, Batch::Installed)),
    [](const ::testing::TestParamInfo<std::tuple<Calls, Batch>>& i) {
        return std::string(std::get<0>(i.param).name) +
               (std::get<1>(i.param) == Batch::Floppy ? "_FloppyBatch" : "_InstalledBatch");
    });

// Every failure code the menu can end with, through the floppy's MENU.BAT and
// INSTALL's: MENUFAIL runs exactly once, with that code, whatever it ends
// with itself, and the loop ends.
TEST(MenuBatchCodes, EveryFailureCodeRunsMenufailOnceWithThatCode) {
    std::string missing = dosbox::Missing({dosbox::TestCom("STANDIN"), dosbox::ProgramCom("INSTALL")}, false);
    if (!missing.empty()) GTEST_SKIP() << "missing:" << missing;
    for (const Batch batch : {Batch::Floppy, Batch::Installed}) {
        SCOPED_TRACE(batch == Batch::Floppy ? "floppy's MENU.BAT" : "INSTALL's MENU.BAT");
        TempDir drive;
        for (const std::string& p : kitPrograms) {
            drive.CopyIn(dosbox::TestCom("STANDIN"), std::string("SRC/") + p + ".COM");
            drive.CopyIn(dosbox::TestCom("STANDIN"), std::string("MIRSANT/") + p + ".COM");
        }
        drive.CopyIn(dosbox::ProgramCom("INSTALL"), "SRC/INSTALL.COM");
        drive.Write("SRC/MIRSANT.BLD", "images");
        drive.Write("SRC/MENU.BAT", FloppyMenuBatch());
        drive.Write("MIRSANT/MIRSANT.DAT", "list");
        drive.Write("MIRSANT/MENU.BAT", FloppyMenuBatch());
        drive.Write("MIRSANT/MIRSANT.RC", menubat::MenuCodes());
        drive.Write("MIRSANT/MENUFAIL.RC", menubat::MenufailCodes());
        std::vector<std::string> commands = {"C:", "CD \\MIRSANT"};
        // INSTALL over the stand-ins keeps them (the same bytes) and writes
        // its own MENU.BAT.
        if (batch == Batch::Installed) commands.insert(commands.begin(), "C:\\SRC\\INSTALL.COM C: > NUL");
        const std::vector<std::string> calls = menubat::CallForEveryCode("CALL MENU.BAT C:");
        commands.insert(commands.end(), calls.begin(), calls.end());
        dosbox::RunHeadless(drive, commands, 120);
        EXPECT_EQ(drive.Read("CALLS.TXT"), menubat::ExpectedCalls("C:"));
        if (batch == Batch::Installed) {
            EXPECT_NE(drive.Read("MIRSANT/MENU.BAT").find("C:\\MIRSANT\\MENUFAIL.COM"), std::string::npos);
        }
    }
}

// The floppy's MENU.BAT (and the package's, the same file) started where
// Mirsant is not set up: from a directory without the programs, or from its
// own without a configuration list (the floppy's root, PROGS\MIRSANT). One
// German line says what to run, for the target given or C:, and nothing is
// called.
TEST(MenuBatchElsewhere, SaysWhatToRunInOneLine) {
    std::string missing = dosbox::Missing({dosbox::TestCom("STANDIN"), dosbox::TestCom("SCRDUMP")}, false);
    if (!missing.empty()) GTEST_SKIP() << "missing:" << missing;
    const std::string notThere = "Hier ist Mirsant nicht eingerichtet: erst INSTALL C:, dann C:\\MIRSANT\\MENU C:";
    const std::string there = "Mirsant ist in C:\\MIRSANT eingerichtet: starten Sie C:\\MIRSANT\\MENU C:";
    const struct {
        const char* from;
        const char* target;
        bool setUp;  // C:\MIRSANT holds the programs and the list
    } cases[] = {
        {"\\TEMP", " C:", false}, {"\\SRC", " C:", false}, {"\\TEMP", "", false},
        {"\\TEMP", " C:", true},  {"\\SRC", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + c.target + (c.setUp ? ", set up" : ""));
        TempDir drive;
        for (const std::string& p : kitPrograms) drive.CopyIn(dosbox::TestCom("STANDIN"), std::string("SRC/") + p + ".COM");
        drive.Write("SRC/MENU.BAT", FloppyMenuBatch());
        drive.Write("TEMP/KEEP", "");
        if (c.setUp) {
            drive.CopyIn(dosbox::TestCom("STANDIN"), "MIRSANT/MIRSANT.COM");
            drive.Write("MIRSANT/MIRSANT.DAT", "list");
        }
        drive.CopyIn(dosbox::TestCom("SCRDUMP"), "SCRDUMP.COM");
        EXPECT_EQ(dosbox::RunHeadless(drive, {"C:", std::string("CD ") + c.from, "CLS",
                                              std::string("CALL C:\\SRC\\MENU.BAT") + c.target,
                                              "C:\\SCRDUMP.COM C:\\SCREEN.TXT"}),
                  0);
        EXPECT_FALSE(drive.Exists("CALLS.TXT")) << drive.Read("CALLS.TXT");
        const std::vector<std::string> screen = dosbox::DosScreen(drive);
        ASSERT_GE(screen.size(), 2u);
        const std::string& line = c.setUp ? there : notThere;
        EXPECT_EQ(screen[0], line + std::string(80 - line.size(), ' '));
        EXPECT_EQ(screen[1].find_first_not_of(' '), std::string::npos) << "one line, nothing else: " << screen[1];
    }
}

// The real menu and MENUFAIL in MENU.BAT: a switch of an earlier run was cut
// after the new AUTOEXEC.BAT had its name, and a slot file is gone. The
// menu's start finishes the switch, then stops with 97; MENUFAIL, told
// through memory, says so under the menu's message, and the batch file that
// called MENU.BAT sees 97.
TEST(MenuBatchFailure, MenufailSaysWhatTheStartHasDoneAndTheCallerSeesTheCode) {
    std::string missing = dosbox::Missing({dosbox::ProgramCom("MIRSANT"), dosbox::ProgramCom("MENUFAIL"),
                                           dosbox::TestCom("PUTKEYS"), dosbox::TestCom("SCRDUMP")},
                                          false);
    if (!missing.empty()) GTEST_SKIP() << "missing:" << missing;
    TempDir drive;
    drive.CopyTreeIn(MIRSANT_DEMO_DIR_PATH);
    for (const char* com : {"MIRSANT", "MENUFAIL"}) drive.CopyIn(dosbox::ProgramCom(com), std::string("MIRSANT/") + com + ".COM");
    drive.Write("MIRSANT/MENU.BAT", FloppyMenuBatch());
    const std::string oldAutoexec = drive.Read("AUTOEXEC.BAT"), oldConfig = drive.Read("CONFIG.SYS");
    drive.Write("MIRSANT1.OLD", oldAutoexec);
    drive.Write("MIRSANT2.OLD", oldConfig);
    drive.Write("AUTOEXEC.BAT", drive.Read("MIRSANT/AUTOEXEC.004"));
    drive.Write("MIRSANT2.TMP", drive.Read("MIRSANT/CONFIG.004"));
    std::filesystem::remove(drive.File("CONFIG.SYS"));
    std::filesystem::remove(drive.File("MIRSANT/CONFIG.007"));
    drive.CopyIn(dosbox::TestCom("PUTKEYS"), "PUTKEYS.COM");
    drive.CopyIn(dosbox::TestCom("SCRDUMP"), "SCRDUMP.COM");
    EXPECT_EQ(dosbox::RunHeadless(drive, {"C:", "CD \\MIRSANT", "CLS", "C:\\PUTKEYS.COM SPACE", "CALL MENU.BAT C:",
                                          "IF ERRORLEVEL 97 IF NOT ERRORLEVEL 98 ECHO 97>C:\\CODE.TXT",
                                          "C:\\SCRDUMP.COM C:\\SCREEN.TXT"},
                                  120),
              0);
    EXPECT_TRUE(drive.Exists("CODE.TXT")) << "ERRORLEVEL 97 after MENU.BAT";
    EXPECT_EQ(drive.Read("CONFIG.SYS"), drive.Read("MIRSANT/CONFIG.004"));
    EXPECT_EQ(drive.Read("AUTOEXEC.BAT"), drive.Read("MIRSANT/AUTOEXEC.004"));
    for (const char* left : {"MIRSANT1.OLD", "MIRSANT2.OLD", "MIRSANT2.TMP"}) EXPECT_FALSE(drive.Exists(left)) << left;
    std::string text;
    for (const std::string& row : dosbox::DosScreen(drive)) text += row.substr(0, row.find_last_not_of(' ') + 1) + "\n";
    for (const char* line : {"Problem mit der Datei: C:\\MIRSANT\\CONFIG.007\n",
                             " Das Menü hat mit einer Meldung abgebrochen, siehe oben (Code 97).\n"
                             " Eine früher unterbrochene Umschaltung ist dabei beendet worden: AUTOEXEC.BAT\n"
                             " und CONFIG.SYS sind jetzt die der damals gewählten Konfiguration.\n"
                             " Bei einer Datei: INSTALL C: ergänzt, was fehlt, und behält jede Konfiguration.\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
}

// On DOS 2.11 the menu and MENUFAIL each refuse with their one line (98),
// and MENU.BAT ends after MENUFAIL instead of running it for every code
// below.
TEST(MenuBatchOldDos, OneMenufailAndTheLoopEnds) {
    std::string missing = dosbox::Missing({dosbox::ProgramCom("MIRSANT"), dosbox::ProgramCom("MENUFAIL"),
                                           dosbox::TestCom("SCRDUMP")},
                                          false);
    if (!missing.empty()) GTEST_SKIP() << "missing:" << missing;
    TempDir drive;
    for (const char* com : {"MIRSANT", "MENUFAIL"}) drive.CopyIn(dosbox::ProgramCom(com), std::string(com) + ".COM");
    drive.CopyIn(dosbox::TestCom("SCRDUMP"), "SCRDUMP.COM");
    drive.Write("MIRSANT.DAT", "list");
    drive.Write("MENU.BAT", FloppyMenuBatch());
    ASSERT_EQ(dosbox::RunHeadless(drive, {"CLS", "VER SET 2 11", "CALL MENU.BAT C:", "VER SET 5 0", "SCRDUMP"}, 120), 0);
    int refusals = 0;
    std::string text;
    for (const std::string& row : dosbox::DosScreen(drive)) {
        refusals += row.find("Das Programm braucht einen 386 und DOS 3.0.") != std::string::npos;
        text += row + "\n";
    }
    EXPECT_EQ(refusals, 2) << text;
}

}  // namespace
