// The floppy of util/floppy in DOSBox: MENU.BAT runs the menu in a loop and
// acts on its exit codes. The image is made afresh by the floppy script.
#include "dosbox_harness.h"

#include <sys/stat.h>

namespace {

using dosbox::TempDir;

class FloppyLoop : public ::testing::Test {
protected:
    void SetUp() override {
        std::string missing = dosbox::Missing({dosbox::ProgramCom("MIRSANT"), dosbox::ProgramCom("WAITKEY"),
                                               dosbox::ProgramCom("COLDBOOT"), dosbox::ProgramCom("NOTICE"),
                                               dosbox::ProgramCom("COUNTDWN"), dosbox::ProgramCom("POWEROFF"),
                                               dosbox::ProgramCom("WARMBOOT"), dosbox::ProgramCom("MENUFAIL"),
                                               std::string(MIRSANT_DEMO_DIR_PATH) + "/MIRSANT/MIRSANT.DAT"},
                                              true, true);
        if (!missing.empty()) GTEST_SKIP() << "missing:" << missing;
        image = drive.File("MIRSANT.IMG");
        std::string make = "sh '" MIRSANT_FLOPPY_SCRIPT "' '" + image + "' '" MIRSANT_DOS_BIN_DIR "' '" MIRSANT_DEMO_DIR_PATH
                           "' '" MIRSANT_FLOPPY_MENU "' >/dev/null";
        ASSERT_EQ(system(make.c_str()), 0) << make;
    }

    // MENU A: from A:\ (or the given commands); "menu" waits for the main
    // screen, "prompt" for WAITKEY's line, each other key for the screen to
    // answer it.
    int Run(const std::vector<std::string>& keys, const std::vector<std::string>& commands = {"A:", "CALL MENU.BAT A:"},
            std::string* log = nullptr) {
        dosbox::Session session(drive, commands, image);
        if (!session.Started()) return -3;
        for (size_t i = 0; i < keys.size(); ++i) {
            const std::string& k = keys[i];
            if (k == "menu") {
                if (session.ScreenshotWhen(
                        [](const dosbox::Picture& p) { return p.width == 640 && p.Pixel(5, 5) != 0; }, 30000)
                        .empty())
                    return -4;
                continue;
            }
            if (k == "prompt") {  // WAITKEY's white on blue line in text mode
                auto prompt = [](const dosbox::Picture& p) {
                    if (p.width == 640 && p.height == 480) return false;
                    for (int y = 0; y < p.height; ++y)
                        for (int x = 0; x < p.width; ++x)
                            if (p.Pixel(x, y) == 0x0000AA) return true;
                    return false;
                };
                if (session.ScreenshotWhen(prompt, 30000).empty()) return -5;
                continue;
            }
            if (i + 1 < keys.size())
                EXPECT_TRUE(session.KeyAndWait(k)) << "no answer to " << k;
            else
                session.Key(k);
        }
        const int code = session.Finish(60);
        if (log) *log = session.Log();
        return code;
    }

    TempDir drive;
    std::string image;
};

// Quit ends the loop with the menu's 0; the warm start runs WARMBOOT, and
// DOSBox answers its jump into the BIOS by quitting, so RUN.BAT never goes on.
TEST_F(FloppyLoop, QuitEndsTheLoop) {
    std::string log;
    EXPECT_EQ(Run({"menu", "Escape", "j"}, {"A:", "CALL MENU.BAT A:"}, &log), 0);
    EXPECT_EQ(log.find("Reboot requested"), std::string::npos) << log;
}

TEST_F(FloppyLoop, WarmStartRestartsThroughWarmboot) {
    std::string log;
    EXPECT_EQ(Run({"menu", "w", "j"}, {"A:", "CALL MENU.BAT A:"}, &log), -1);
    EXPECT_NE(log.find("Reboot requested"), std::string::npos) << log;
}

// The editor's batch file runs its editor (ARGLOG.COM as C:\DOS\EDIT.COM,
// one call a file), WAITKEY holds, a key brings the menu back (which removes
// the batch file at its start), and quitting then ends the loop.
TEST_F(FloppyLoop, EditorRunsThenTheMenuComesBack) {
    if (!dosbox::Missing({dosbox::TestCom("ARGLOG")}, false).empty()) GTEST_SKIP() << "no ARGLOG.COM";
    mkdir(drive.File("DOS").c_str(), 0755);
    drive.CopyIn(dosbox::TestCom("ARGLOG"), "DOS/EDIT.COM");
    EXPECT_EQ(Run({"menu", "e", "j", "prompt", "space", "menu", "Escape", "j"}), 0);
    EXPECT_NE(drive.Read("ARGS1.TXT").find("AUTOEXEC.001"), std::string::npos) << drive.Read("ARGS1.TXT");
    EXPECT_NE(drive.Read("ARGS2.TXT").find("CONFIG.001"), std::string::npos) << drive.Read("ARGS2.TXT");
    EXPECT_NE(drive.Read("ARGS3.TXT").find("MIRSANT.DAT"), std::string::npos) << drive.Read("ARGS3.TXT");
    EXPECT_FALSE(drive.Exists("ARGS4.TXT"));
    EXPECT_EQ(dosbox::FloppyGet(image, "M_EDIT.BAT"), "") << "the menu did not start again";
}

// Switching to a configuration changes the floppy's own start files.
TEST_F(FloppyLoop, SwitchTargetsTheFloppy) {
    std::string before = dosbox::FloppyGet(image, "AUTOEXEC.BAT");
    EXPECT_EQ(Run({"menu", "4", "Return", "j", "Return", "Escape", "j"}), 0);
    std::string after = dosbox::FloppyGet(image, "AUTOEXEC.BAT");
    EXPECT_NE(after, before);
    EXPECT_EQ(after, dosbox::FloppyGet(image, "AUTOEXEC.004"));
}

// The floppy's files copied into C:\MIRSANT of a hard disk: MENU there
// switches the disk's own start files (target C:).
TEST_F(FloppyLoop, CopiedToTheHardDiskSwitchesItsStartFiles) {
    mkdir(drive.File("MIRSANT").c_str(), 0755);
    std::string list = "mcopy -n -i '" + image + "' '::*.*' '" + drive.File("MIRSANT") + "/' 2>/dev/null";
    ASSERT_EQ(system(list.c_str()), 0);
    drive.Write("AUTOEXEC.BAT", "@ECHO OFF\r\nREM the disk's own\r\n");
    drive.Write("CONFIG.SYS", "FILES=20\r\n");
    EXPECT_EQ(Run({"menu", "4", "Return", "j", "Return", "Escape", "j"}, {"C:", "CD \\MIRSANT", "CALL MENU.BAT"}), 0);
    EXPECT_EQ(drive.Read("AUTOEXEC.BAT"), drive.Read("MIRSANT/AUTOEXEC.004"));
    EXPECT_EQ(drive.Read("CONFIG.SYS"), drive.Read("MIRSANT/CONFIG.004"));
}

}  // namespace

namespace {

// A switch to a drive that is not there: the menu fails in graphics mode,
// MENUFAIL brings the text screen back and says so in words, and after a
// key the loop ends with the words still there (read from video memory by
// SCRDUMP.COM).
TEST_F(FloppyLoop, AFailedSwitchLeavesItsWordsOnTheTextScreen) {
    if (!dosbox::Missing({dosbox::TestCom("SCRDUMP")}, false).empty()) GTEST_SKIP() << "no SCRDUMP.COM";
    drive.CopyIn(dosbox::TestCom("SCRDUMP"), "SCRDUMP.COM");
    const std::string before = dosbox::FloppyGet(image, "AUTOEXEC.BAT");
    EXPECT_EQ(Run({"menu", "Return", "j", "prompt", "space"}, {"A:", "CALL MENU.BAT D:", "C:\\SCRDUMP.COM C:\\SCREEN.TXT"}),
              0);
    const std::vector<std::string> screen = dosbox::DosScreen(drive);
    std::string text;
    for (size_t i = 0; i < screen.size() && i < 25; ++i) text += screen[i] + "\n";
    EXPECT_NE(text.find("Das Startmenü ist mit einem Fehler beendet worden:"), std::string::npos) << text;
    EXPECT_NE(text.find("Datei oder Verzeichnis nicht gefunden, oder ein anderer DOS-Fehler (Code 99)."), std::string::npos)
        << text;
    EXPECT_NE(text.find("AUTOEXEC.BAT und CONFIG.SYS sind dabei nicht verändert worden."), std::string::npos) << text;
    EXPECT_EQ(text.find("Zurück"), std::string::npos) << text;
    EXPECT_EQ(dosbox::FloppyGet(image, "AUTOEXEC.BAT"), before);
}

}  // namespace
