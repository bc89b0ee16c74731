// The COM files on what real PCs do and DOSBox alone hides. Under
// SCRAMBLE.COM, a resident program that hands back every INT 10h, 16h, 21h
// and 33h with garbage in the high words of the 32-bit registers, as BIOSes,
// DOS kernels and TSRs may: code that kept a 32-bit pointer in a register
// across an INT faults; ours must not notice. On a DOS older than 3.0 (VER
// SET): one German line and exit code 98, for the batch file to report.
#include "menu_screens.h"

namespace {

using dosbox::TempDir;

const std::string menuPath = "C:\\MIRSANT\\MIRSANT.COM";

// The scrambler is really in the chain of all four interrupts: a second run
// finds itself resident and reports which interrupts came back changed.
TEST(Scrambler, ScramblesAllFourInterrupts) {
    std::string missing = dosbox::Missing({dosbox::TestCom("SCRAMBLE")}, false);
    if (!missing.empty()) GTEST_SKIP() << "missing:" << missing;
    TempDir drive;
    drive.CopyIn(dosbox::TestCom("SCRAMBLE"), "SCRAMBLE.COM");
    EXPECT_EQ(dosbox::RunHeadless(drive, {"SCRAMBLE"}), 0) << "a first run only installs";
    EXPECT_EQ(dosbox::RunHeadless(drive, {"SCRAMBLE", "SCRAMBLE"}), 15);
}

// Each helper as the batch file runs it, once plain and once with SCRAMBLE
// resident: the same exit code and, cell for cell, the same screen after it.
// The restarts still restart (DOSBox quits on them: "Reboot requested").
struct HelperCase {
    const char* name;
    std::string keys;     // typed ahead by PUTKEYS.COM
    std::string command;  // the helper with its parameters
    bool restarts;
};

const HelperCase kHelpers[] = {
    {"Countdown", "", "COUNTDWN 1", false},
    {"Poweroff", "", "POWEROFF", false},
    {"Waitkey", "a", "WAITKEY", false},
    {"ColdbootRefused", "n", "COLDBOOT", false},
    {"Notice", "a", "NOTICE", false},
    {"ColdbootRestarts", "j", "COLDBOOT", true},
    {"WarmbootRestarts", "", "WARMBOOT", true},
};

TEST(Scrambler, HelpersRunUnchanged) {
    for (const HelperCase& c : kHelpers) {
        SCOPED_TRACE(c.name);
        const std::string com = c.command.substr(0, c.command.find(' '));
        std::string missing = dosbox::Missing({dosbox::ProgramCom(com), dosbox::TestCom("SCRAMBLE"),
                                               dosbox::TestCom("SCRDUMP"), dosbox::TestCom("PUTKEYS")},
                                              false);
        if (!missing.empty()) GTEST_SKIP() << "missing:" << missing;
        std::vector<std::string> screens[2];
        int codes[2];
        std::string logs[2];
        for (int scrambled = 0; scrambled < 2; ++scrambled) {
            TempDir drive;
            drive.CopyIn(dosbox::ProgramCom(com), com + ".COM");
            for (const char* test : {"SCRAMBLE", "SCRDUMP", "PUTKEYS"})
                drive.CopyIn(dosbox::TestCom(test), std::string(test) + ".COM");
            std::vector<std::string> commands;
            if (scrambled) commands.push_back("SCRAMBLE");
            commands.push_back("CLS");
            if (!c.keys.empty()) commands.push_back("PUTKEYS " + c.keys);
            commands.insert(commands.end(), {c.command, "IF ERRORLEVEL 1 GOTO END", "SCRDUMP", ":END"});
            codes[scrambled] = dosbox::RunHeadless(drive, commands, 60, &logs[scrambled]);
            screens[scrambled] = dosbox::DosScreen(drive);
        }
        EXPECT_EQ(codes[1], codes[0]);
        if (c.restarts) {
            EXPECT_EQ(codes[1], -1) << "the batch file went on";
            EXPECT_NE(logs[1].find("Reboot requested"), std::string::npos) << logs[1];
            continue;
        }
        EXPECT_EQ(codes[1], 0);
        ASSERT_EQ(screens[0].size(), 51u);
        EXPECT_EQ(screens[1], screens[0]);
    }
}

// INSTALL, a missing drive first, then a first install from C:\SRC, once
// plain and once scrambled: the same screen and the same files.
TEST(Scrambler, InstallRunsUnchanged) {
    const char* const coms[] = {"INSTALL", "MIRSANT", "COUNTDWN", "POWEROFF", "WAITKEY",
                                "COLDBOOT", "WARMBOOT", "MENUFAIL", "NOTICE", "CFGCHECK"};
    std::vector<std::string> needed = {dosbox::TestCom("SCRAMBLE"), dosbox::TestCom("SCRDUMP")};
    for (const char* com : coms) needed.push_back(dosbox::ProgramCom(com));
    std::string missing = dosbox::Missing(needed, false);
    if (!missing.empty()) GTEST_SKIP() << "missing:" << missing;
    std::vector<std::string> screens[2];
    support::Tree installed[2];
    for (int scrambled = 0; scrambled < 2; ++scrambled) {
        TempDir drive;
        for (const char* com : coms) drive.CopyIn(dosbox::ProgramCom(com), std::string("SRC/") + com + ".COM");
        drive.Write("SRC/MIRSANT.BLD", std::string(3000, 'b'));
        drive.Write("SRC/MENU.BAT", "@ECHO OFF\r\nMIRSANT.COM %1\r\n");
        drive.Write("AUTOEXEC.BAT", "PATH C:\\DOS\r\n");
        for (const char* test : {"SCRAMBLE", "SCRDUMP"}) drive.CopyIn(dosbox::TestCom(test), std::string(test) + ".COM");
        std::vector<std::string> commands;
        if (scrambled) commands.push_back("SCRAMBLE");
        commands.insert(commands.end(), {"CLS", "C:\\SRC\\INSTALL.COM X:", "C:\\SRC\\INSTALL.COM C:",
                                         "IF ERRORLEVEL 1 GOTO END", "SCRDUMP", ":END"});
        EXPECT_EQ(dosbox::RunHeadless(drive, commands), 0) << (scrambled ? "scrambled" : "plain");
        screens[scrambled] = dosbox::DosScreen(drive);
        installed[scrambled] = support::Snapshot(drive.File("MIRSANT"));
    }
    ASSERT_EQ(screens[0].size(), 51u);
    EXPECT_EQ(screens[1], screens[0]);
    std::string text;
    for (const std::string& row : screens[0]) text += row + "\n";
    EXPECT_NE(text.find("das Laufwerk X: fehlt"), std::string::npos) << text;
    EXPECT_NE(text.find("Mirsant ist in C:\\MIRSANT eingerichtet."), std::string::npos) << text;
    EXPECT_EQ(installed[0].size(), 35u);
    EXPECT_TRUE(installed[1] == installed[0]);
}

using dosbox::MainScreenShown;

// A whole session: a switch with its report, the information dialog with the
// insect crawling, a question answered "Nein", then quit. The files the
// switch wrote are the chosen pair's.
TEST(Scrambler, MenuSessionRunsUnchanged) {
    std::string missing = dosbox::Missing(
        {dosbox::ProgramCom("MIRSANT"), dosbox::TestCom("SCRAMBLE"), std::string(MIRSANT_DEMO_DIR_PATH) + "/MIRSANT/MIRSANT.DAT"},
        true);
    if (!missing.empty()) GTEST_SKIP() << "missing:" << missing;
    TempDir dos;
    dos.CopyTreeIn(MIRSANT_DEMO_DIR_PATH);
    dos.CopyIn(dosbox::ProgramCom("MIRSANT"), "MIRSANT/MIRSANT.COM");
    dos.CopyIn(dosbox::TestCom("SCRAMBLE"), "SCRAMBLE.COM");
    const std::string before = dos.Read("AUTOEXEC.BAT");
    ASSERT_NE(before, dos.Read("MIRSANT/AUTOEXEC.004"));
    dosbox::Session session(dos, {"SCRAMBLE", menuPath});
    ASSERT_TRUE(session.Started()) << "no DOSBox window";
    ASSERT_FALSE(session.ScreenshotWhen(MainScreenShown, 30000).empty()) << "the main screen never showed";
    for (const char* key : {"4", "Return", "j", "Return"}) EXPECT_TRUE(session.KeyAndWait(key)) << key;
    // The insect moves on its own, so the dialog never holds still.
    session.Key("i");
    dosbox::Picture a, b;
    EXPECT_TRUE(dosbox::InsectCrawls(session, a, b)) << "no information dialog, or the insect did not move";
    for (const char* key : {"Return", "w", "n", "Escape"}) EXPECT_TRUE(session.KeyAndWait(key)) << key;
    session.Key("j");
    EXPECT_EQ(session.Finish(60), 0);
    EXPECT_EQ(dos.Read("AUTOEXEC.BAT"), dos.Read("MIRSANT/AUTOEXEC.004"));
    EXPECT_EQ(dos.Read("CONFIG.SYS"), dos.Read("MIRSANT/CONFIG.004"));
}

// Every COM of the kit refuses DOS 2.11 with exit code 98 and its line.
TEST(OldDos, EveryProgramRefusesWith98) {
    const char* const programs[] = {"MIRSANT", "COUNTDWN", "POWEROFF", "WAITKEY", "COLDBOOT",
                                    "WARMBOOT", "NOTICE", "MENUFAIL", "INSTALL", "CFGCHECK"};
    for (const char* com : programs) {
        SCOPED_TRACE(com);
        std::string missing = dosbox::Missing({dosbox::ProgramCom(com), dosbox::TestCom("SCRDUMP")}, false);
        if (!missing.empty()) GTEST_SKIP() << "missing:" << missing;
        TempDir drive;
        drive.CopyIn(dosbox::ProgramCom(com), std::string(com) + ".COM");
        drive.CopyIn(dosbox::TestCom("SCRDUMP"), "SCRDUMP.COM");
        EXPECT_EQ(dosbox::RunHeadless(drive, {"CLS", "VER SET 2 11", com}), 98);
        // The screen, read back once DOS says 5.0 again.
        ASSERT_EQ(dosbox::RunHeadless(drive, {"CLS", "VER SET 2 11", com, "VER SET 5 0", "SCRDUMP"}), 0);
        const std::vector<std::string> screen = dosbox::DosScreen(drive);
        ASSERT_FALSE(screen.empty());
        const std::string line = "Das Programm braucht einen 386 und DOS 3.0.";
        EXPECT_EQ(screen[0], line + std::string(80 - line.size(), ' '));
        EXPECT_EQ(screen[1], std::string(80, ' ')) << "one line, nothing else";
    }
}

}  // namespace
