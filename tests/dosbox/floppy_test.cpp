// The floppy of util/floppy in DOSBox, as a user takes it: A:\INSTALL C: on
// a C: drive with its own start files, then C:\MIRSANT\MENU C: from C:\,
// which runs the menu in a loop and acts on its exit codes. The image is
// made afresh by the floppy script.
#include "menu_screens.h"

#include <sys/stat.h>

#include "generated/kit_files.h"

namespace {

using dosbox::TempDir;

// The user's own start files, in the form the menu's line copy keeps byte
// for byte.
const std::string userAutoexec = "@ECHO OFF\r\nPATH C:\\DOS;C:\\UTIL\r\nREM f\x81r mich\r\n";
const std::string userConfig = "FILES=30\r\nBUFFERS=20\r\n";

// CFGCHECK's question on the text screen: its white on blue line
// " Trotzdem neu starten? (J/N) " (29 cells) below the red " Es fehlt 1
// Datei. " (19 cells). The widest row of each colour spans exactly those
// cells, which no other screen of the loop shows.
int WidestRun(const dosbox::Picture& p, uint32_t colour) {
    int widest = 0;
    for (int y = 0; y < p.height; ++y) {
        int first = -1, last = -1;
        for (int x = 0; x < p.width; ++x)
            if (p.Pixel(x, y) == colour) {
                if (first < 0) first = x;
                last = x;
            }
        if (first >= 0 && last - first + 1 > widest) widest = last - first + 1;
    }
    return widest;
}
bool CheckAsks(const dosbox::Picture& p) {
    if (p.width == 640 && p.height == 480) return false;
    const int cell = p.width / 80;
    return WidestRun(p, 0x0000AA) == 29 * cell && WidestRun(p, 0xAA0000) == 19 * cell;
}

const std::string install = "A:\\INSTALL.COM C:";
const std::string menu = "CALL C:\\MIRSANT\\MENU.BAT C:";
// The examples of the floppy over the installed configuration, as a user
// copies them.
const std::string examples = "COPY A:\\BEISPIEL\\*.* C:\\MIRSANT > NUL";

class FloppyLoop : public ::testing::Test {
protected:
    void SetUp() override {
        // The kit's COM files (cmake/Kit.cmake), as the floppy script takes them.
        std::vector<std::string> needed = {std::string(MIRSANT_DEMO_DIR_PATH) + "/MIRSANT/MIRSANT.DAT"};
#define FLOPPY_KIT_COM(name) needed.push_back(std::string(MIRSANT_DOS_BIN_DIR "/") + name);
        MIRSANT_KIT_INSTALLER(FLOPPY_KIT_COM) MIRSANT_KIT_PROGRAM(FLOPPY_KIT_COM)
#undef FLOPPY_KIT_COM
        std::string missing = dosbox::Missing(needed, true, true);
        if (!missing.empty()) GTEST_SKIP() << "missing:" << missing;
        image = drive.File("MIRSANT.IMG");
        std::string make = "sh '" MIRSANT_FLOPPY_SCRIPT "' '" + image + "' '" MIRSANT_DOS_BIN_DIR "' '" MIRSANT_DEMO_DIR_PATH
                           "' '" MIRSANT_FLOPPY_MENU "' >/dev/null";
        ASSERT_EQ(system(make.c_str()), 0) << make;
        drive.Write("AUTOEXEC.BAT", userAutoexec);
        drive.Write("CONFIG.SYS", userConfig);
    }

    // The commands in DOSBox with the keys: "menu" waits for the main screen,
    // "prompt" for a helper's white on blue line, "question" for CFGCHECK's,
    // each other key for the screen to answer it.
    int Run(const std::vector<std::string>& keys, const std::vector<std::string>& commands, std::string* log = nullptr) {
        dosbox::Session session(drive, commands, image);
        if (!session.Started()) return -3;
        for (size_t i = 0; i < keys.size(); ++i) {
            const std::string& k = keys[i];
            if (k == "menu") {
                if (session.ScreenshotWhen(dosbox::MainScreenShown, 30000).empty()) return -4;
                continue;
            }
            if (k == "prompt") {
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
            if (k == "question") {
                if (session.ScreenshotWhen(CheckAsks, 30000).empty()) return -6;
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

// Installed, then a switch to 2: the start files are still the user's own
// bytes (every slot is), and the .ORG files equal them.
TEST_F(FloppyLoop, InstallThenSwitchKeepsTheUsersStartFiles) {
    EXPECT_EQ(Run({"menu", "2", "Return", "j", "Return", "Escape", "j"}, {"C:", "CD \\", install, menu}), 0);
    EXPECT_EQ(drive.Read("AUTOEXEC.BAT"), userAutoexec);
    EXPECT_EQ(drive.Read("CONFIG.SYS"), userConfig);
    EXPECT_EQ(drive.Read("MIRSANT/AUTOEXEC.ORG"), userAutoexec);
    EXPECT_EQ(drive.Read("MIRSANT/CONFIG.ORG"), userConfig);
    EXPECT_FALSE(drive.Exists("MIRSANT/MIRSANT1.TMP"));
}

// An edited slot and edited names survive a second INSTALL (an update).
TEST_F(FloppyLoop, AnEditedSlotSurvivesASecondInstall) {
    ASSERT_EQ(dosbox::RunHeadless(drive, {install}, 60, nullptr, image), 0);
    ASSERT_EQ(drive.Read("MIRSANT/AUTOEXEC.003"), userAutoexec);
    drive.Write("MIRSANT/AUTOEXEC.003", "REM Spiele\r\n");
    const std::string names = drive.Read("MIRSANT/MIRSANT.DAT");
    ASSERT_EQ(dosbox::RunHeadless(drive, {install}, 60, nullptr, image), 0);
    EXPECT_EQ(drive.Read("MIRSANT/AUTOEXEC.003"), "REM Spiele\r\n");
    EXPECT_EQ(drive.Read("MIRSANT/MIRSANT.DAT"), names);
    EXPECT_EQ(drive.Read("MIRSANT/AUTOEXEC.ORG"), userAutoexec);
    EXPECT_EQ(drive.Read("MIRSANT/WARMBOOT.COM"), dosbox::FloppyGet(image, "WARMBOOT.COM"));
}

// INSTALL without a parameter says how to call it and makes nothing; asked
// with /? it gives the same as help.
TEST_F(FloppyLoop, InstallWithoutParameterPrintsItsUsage) {
    if (!dosbox::Missing({dosbox::TestCom("SCRDUMP")}, false).empty()) GTEST_SKIP() << "no SCRDUMP.COM";
    drive.CopyIn(dosbox::TestCom("SCRDUMP"), "SCRDUMP.COM");
    EXPECT_EQ(dosbox::RunHeadless(drive, {"A:\\INSTALL.COM"}, 60, nullptr, image), 1);
    EXPECT_EQ(dosbox::RunHeadless(drive, {"A:\\INSTALL.COM /?"}, 60, nullptr, image), 0);
    EXPECT_EQ(dosbox::RunHeadless(drive, {"CLS", "A:\\INSTALL.COM", "C:\\SCRDUMP.COM C:\\SCREEN.TXT"}, 60, nullptr, image), 0);
    std::string text;
    for (const std::string& row : dosbox::DosScreen(drive)) text += row + "\n";
    EXPECT_NE(text.find("Aufruf: INSTALL Laufwerk:"), std::string::npos) << text;
    EXPECT_NE(text.find("Es wurde nichts verändert."), std::string::npos) << text;
    struct stat st;
    EXPECT_NE(stat(drive.File("MIRSANT").c_str(), &st), 0) << "C:\\MIRSANT was made";
    EXPECT_EQ(drive.Read("AUTOEXEC.BAT"), userAutoexec);
}

// INSTALL's words on DOS: what it did, and a target drive that is not there
// (DOSBox started from C:, so no warning about the boot drive).
TEST_F(FloppyLoop, InstallSaysWhatItDidAndNamesAMissingDrive) {
    if (!dosbox::Missing({dosbox::TestCom("SCRDUMP")}, false).empty()) GTEST_SKIP() << "no SCRDUMP.COM";
    drive.CopyIn(dosbox::TestCom("SCRDUMP"), "SCRDUMP.COM");
    EXPECT_EQ(dosbox::RunHeadless(drive, {"CLS", install, "A:\\INSTALL.COM X:", "C:\\SCRDUMP.COM C:\\SCREEN.TXT"},
                                  60, nullptr, image),
              0);
    std::string text;
    for (const std::string& row : dosbox::DosScreen(drive)) text += row + "\n";
    EXPECT_NE(text.find("Mirsant ist in C:\\MIRSANT eingerichtet."), std::string::npos) << text;
    EXPECT_NE(text.find("INSTALL ist gescheitert: das Laufwerk X: fehlt oder ist nicht bereit."), std::string::npos)
        << text;
    EXPECT_EQ(text.find("Achtung"), std::string::npos) << text;
    EXPECT_EQ(drive.Read("MIRSANT/AUTOEXEC.010"), userAutoexec);
}

// Quit ends the loop with the menu's 0; the warm start runs WARMBOOT, and
// DOSBox answers its jump into the BIOS by quitting, so RUN.BAT never goes on.
TEST_F(FloppyLoop, QuitEndsTheLoop) {
    std::string log;
    EXPECT_EQ(Run({"menu", "Escape", "j"}, {install, menu}, &log), 0);
    EXPECT_EQ(log.find("Reboot requested"), std::string::npos) << log;
}

// The user's start files name nothing missing: CFGCHECK asks nothing and
// the restart follows at once.
TEST_F(FloppyLoop, WarmStartRestartsThroughWarmboot) {
    std::string log;
    EXPECT_EQ(Run({"menu", "w", "j"}, {install, menu}, &log), -1);
    EXPECT_NE(log.find("Reboot requested"), std::string::npos) << log;
}

// A slot whose CONFIG.SYS names a driver that is not there: after "W" and
// "Ja" CFGCHECK lists it and asks; N brings the menu back without a
// restart (DOSBox would have ended), and after "K", "Ja" and J the machine
// restarts with the slot's files in place.
TEST_F(FloppyLoop, AMissingDriverRestartsOnlyAfterJ) {
    ASSERT_EQ(dosbox::RunHeadless(drive, {install}, 60, nullptr, image), 0);
    const std::string broken = userConfig + "DEVICE=C:\\TREIBER\\FEHLT.SYS\r\n";
    drive.Write("MIRSANT/CONFIG.002", broken);
    std::string log;
    EXPECT_EQ(Run({"menu", "2", "Return", "j", "Return", "w", "j", "question", "n", "menu", "k", "j", "question", "j"},
                  {menu}, &log),
              -1);
    EXPECT_NE(log.find("Reboot requested"), std::string::npos) << log;
    EXPECT_EQ(drive.Read("CONFIG.SYS"), broken);
}

// With the floppy's examples copied in: the editor's batch file runs its
// editor (ARGLOG.COM as C:\DOS\EDIT.COM, one call a file), WAITKEY holds, a
// key brings the menu back (which removes the batch file at its start), and
// quitting then ends the loop.
TEST_F(FloppyLoop, EditorRunsThenTheMenuComesBack) {
    if (!dosbox::Missing({dosbox::TestCom("ARGLOG")}, false).empty()) GTEST_SKIP() << "no ARGLOG.COM";
    mkdir(drive.File("DOS").c_str(), 0755);
    drive.CopyIn(dosbox::TestCom("ARGLOG"), "DOS/EDIT.COM");
    EXPECT_EQ(Run({"menu", "e", "j", "prompt", "space", "menu", "Escape", "j"}, {install, examples, menu}), 0);
    EXPECT_NE(drive.Read("ARGS1.TXT").find("C:\\MIRSANT\\AUTOEXEC.001"), std::string::npos) << drive.Read("ARGS1.TXT");
    EXPECT_NE(drive.Read("ARGS2.TXT").find("CONFIG.001"), std::string::npos) << drive.Read("ARGS2.TXT");
    EXPECT_NE(drive.Read("ARGS3.TXT").find("MIRSANT.DAT"), std::string::npos) << drive.Read("ARGS3.TXT");
    EXPECT_FALSE(drive.Exists("ARGS4.TXT"));
    EXPECT_FALSE(drive.Exists("MIRSANT/M_EDIT.BAT")) << "the menu did not start again";
}

// With the examples copied in, a switch puts example 4 in place, from any
// directory.
TEST_F(FloppyLoop, AnExampleSwitchedInReplacesTheStartFiles) {
    mkdir(drive.File("WORK").c_str(), 0755);
    EXPECT_EQ(Run({"menu", "4", "Return", "j", "Return", "Escape", "j"}, {install, examples, "C:", "CD \\WORK", menu}), 0);
    EXPECT_EQ(drive.Read("AUTOEXEC.BAT"), drive.Read("MIRSANT/AUTOEXEC.004"));
    EXPECT_EQ(drive.Read("CONFIG.SYS"), drive.Read("MIRSANT/CONFIG.004"));
    EXPECT_EQ(drive.Read("MIRSANT/AUTOEXEC.ORG"), userAutoexec);  // the way back stays
}

// The menu's directory on the floppy holds no configuration: a menu started
// there fails at its start in text mode instead of copying demo files over a
// machine's own.
TEST_F(FloppyLoop, TheFloppyRootHasNoConfigurationToSwitchTo) {
    EXPECT_EQ(dosbox::FloppyGet(image, "MIRSANT.DAT"), "");
    EXPECT_NE(dosbox::FloppyGet(image, "BEISPIEL/MIRSANT.DAT"), "");
    EXPECT_NE(dosbox::FloppyGet(image, "BEISPIEL/AUTOEXEC.010"), "");
}

// The floppy's read-me: German in CP437 with CR LF, one 80x25 screen under
// the TYPE that showed it (a boot floppy has no MORE), the first step at the
// top, and it says that the menu takes its first parameter as the target.
TEST_F(FloppyLoop, TheFloppyHasAGermanReadMe) {
    const std::string text = dosbox::FloppyGet(image, "LIESMICH.TXT");
    ASSERT_FALSE(text.empty());
    const std::string title = "MIRSANT - Startmen\x81 f\x81r DOS\r\n";
    EXPECT_EQ(text.compare(0, title.size(), title), 0) << text.substr(0, 40);
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
        ASSERT_EQ(text[at - 1], '\r') << "a line without CR at byte " << at;
    for (const char* words : {"\r\n1. Einrichten:  A:\\INSTALL C:\r\n", "INSTALL /?", "MIRSANT.COM /? ist darum keine Hilfe",
                              "C:\\MIRSANT\\MENU C:", "COPY C:\\MIRSANT\\AUTOEXEC.ORG C:\\AUTOEXEC.BAT"})
        EXPECT_NE(text.find(words), std::string::npos) << words;
    const std::vector<std::string> lines = support::Lines(text);
    EXPECT_LE(lines.size(), 23u);
    for (const std::string& line : lines) EXPECT_LE(line.size(), 79u) << line;
    EXPECT_EQ(text.find("Paketprogramme"), std::string::npos) << "the package's line on the floppy";
    EXPECT_EQ(text.find('@'), std::string::npos) << "a marker of the template left";
}

const char* const unchanged = "AUTOEXEC.BAT und CONFIG.SYS sind dabei nicht verändert worden.";

// The text screen as SCRDUMP.COM read it from video memory, a line each.
std::string ScreenText(const TempDir& drive) {
    const std::vector<std::string> screen = dosbox::DosScreen(drive);
    std::string text;
    for (size_t i = 0; i < screen.size() && i < 25; ++i) text += screen[i] + "\n";
    return text;
}

// A switch that fails (the target's AUTOEXEC.BAT is a directory): the menu
// stops in graphics mode, MENUFAIL brings the text screen back and says so
// in words, and after a key the loop ends with the words still there.
TEST_F(FloppyLoop, AFailedSwitchLeavesItsWordsOnTheTextScreen) {
    if (!dosbox::Missing({dosbox::TestCom("SCRDUMP")}, false).empty()) GTEST_SKIP() << "no SCRDUMP.COM";
    drive.CopyIn(dosbox::TestCom("SCRDUMP"), "SCRDUMP.COM");
    mkdir(drive.File("BOX").c_str(), 0755);
    mkdir(drive.File("BOX/AUTOEXEC.BAT").c_str(), 0755);
    EXPECT_EQ(Run({"menu", "Return", "j", "prompt", "space"},
                  {install, "CALL C:\\MIRSANT\\MENU.BAT C:\\BOX", "C:\\SCRDUMP.COM C:\\SCREEN.TXT"}),
              0);
    const std::string text = ScreenText(drive);
    for (const char* line : {"Das Startmenü ist mit einem Fehler beendet worden:",
                             "Zugriff verweigert oder Datenträger schreibgeschützt (Fehler 5).", unchanged})
        EXPECT_NE(text.find(line), std::string::npos) << text;
    EXPECT_EQ(text.find("Zurück"), std::string::npos) << text;
    EXPECT_EQ(drive.Read("AUTOEXEC.BAT"), userAutoexec);
}

// A target drive that is not there stops the menu at its start, in text
// mode, with its message; MENUFAIL points to it (97) and waits for the key
// typed ahead; the loop ends.
TEST_F(FloppyLoop, AMissingTargetDriveIsNamedBeforeTheMenuStarts) {
    if (!dosbox::Missing({dosbox::TestCom("SCRDUMP"), dosbox::TestCom("PUTKEYS")}, false).empty())
        GTEST_SKIP() << "no SCRDUMP.COM or PUTKEYS.COM";
    drive.CopyIn(dosbox::TestCom("SCRDUMP"), "SCRDUMP.COM");
    drive.CopyIn(dosbox::TestCom("PUTKEYS"), "PUTKEYS.COM");
    EXPECT_EQ(dosbox::RunHeadless(drive, {install, "CLS", "C:\\PUTKEYS.COM SPACE", "CALL C:\\MIRSANT\\MENU.BAT Q:",
                                          "C:\\SCRDUMP.COM C:\\SCREEN.TXT"},
                                  60, nullptr, image),
              0);
    const std::string text = ScreenText(drive);
    for (const char* line : {"Mirsant hat einen Fehler festgestellt!", "Ziellaufwerk nicht gefunden: Q:",
                             "Das Menü hat mit einer Meldung abgebrochen, siehe oben (Code 97).", unchanged})
        EXPECT_NE(text.find(line), std::string::npos) << text;
    EXPECT_EQ(drive.Read("AUTOEXEC.BAT"), userAutoexec);
}

// A lost or damaged MIRSANT.DAT as a user meets it: the screen says to run
// INSTALL C:, the user does so from the floppy, and the menu starts again
// with every edit still there; a damaged list is kept beside the new one.
TEST_F(FloppyLoop, ALostOrDamagedListIsRepairedAsTheScreenSays) {
    if (!dosbox::Missing({dosbox::TestCom("SCRDUMP"), dosbox::TestCom("PUTKEYS")}, false).empty())
        GTEST_SKIP() << "no SCRDUMP.COM or PUTKEYS.COM";
    drive.CopyIn(dosbox::TestCom("SCRDUMP"), "SCRDUMP.COM");
    drive.CopyIn(dosbox::TestCom("PUTKEYS"), "PUTKEYS.COM");
    const std::string damaged = "eins\nzwei\ndrei\n4\n5\n6\n7\n8\n9\n10\n";  // LF alone: one line to the menu
    const struct {
        const char* name;
        bool lost;
        const char* advice;   // what the screen says after the menu's loop
        const char* repaired; // what INSTALL says it did
    } cases[] = {
        {"lost", true, "Hier ist Mirsant nicht eingerichtet: erst INSTALL C:, dann C:\\MIRSANT\\MENU C:",
         "MIRSANT.DAT fehlte: neu angelegt, mit den Standardnamen."},
        {"damaged", false, "INSTALL C: ergänzt, was fehlt, und behält jede Konfiguration.",
         "MIRSANT.DAT hatte keine zehn Zeilen: sie liegt jetzt als MIRSANT.ALT daneben,"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(dosbox::RunHeadless(drive, {install}, 60, nullptr, image), 0) << c.name;
        drive.Write("MIRSANT/AUTOEXEC.003", "REM meine dritte\r\n");
        drive.Write("MIRSANT/CONFIG.007", "FILES=40\r\n");
        if (c.lost) std::remove(drive.File("MIRSANT/MIRSANT.DAT").c_str());
        else drive.Write("MIRSANT/MIRSANT.DAT", damaged);
        EXPECT_EQ(dosbox::RunHeadless(drive, {"CLS", "C:\\PUTKEYS.COM SPACE", menu, "C:\\SCRDUMP.COM C:\\SCREEN.TXT"},
                                      60, nullptr, image),
                  0)
            << c.name;
        std::string text = ScreenText(drive);
        EXPECT_NE(text.find(c.advice), std::string::npos) << c.name << "\n" << text;
        EXPECT_EQ(dosbox::RunHeadless(drive, {"CLS", install, "C:\\SCRDUMP.COM C:\\SCREEN.TXT"}, 60, nullptr, image), 0)
            << c.name;
        text = ScreenText(drive);
        EXPECT_NE(text.find(c.repaired), std::string::npos) << c.name << "\n" << text;
        EXPECT_EQ(Run({"menu", "Escape", "j"}, {"C:", "CD \\", menu}), 0) << c.name << ": the menu again";
        EXPECT_EQ(drive.Read("MIRSANT/AUTOEXEC.003"), "REM meine dritte\r\n") << c.name;
        EXPECT_EQ(drive.Read("MIRSANT/CONFIG.007"), "FILES=40\r\n") << c.name;
        EXPECT_EQ(drive.Read("MIRSANT/AUTOEXEC.ORG"), userAutoexec) << c.name;
        EXPECT_EQ(drive.Read("MIRSANT/MIRSANT.DAT").compare(0, 29, "Eigene Einrichtung (Original)"), 0) << c.name;
        if (!c.lost) {
            EXPECT_EQ(drive.Read("MIRSANT/MIRSANT.ALT"), damaged);
        }
        EXPECT_EQ(drive.Read("AUTOEXEC.BAT"), userAutoexec) << c.name;
        EXPECT_EQ(drive.Read("CONFIG.SYS"), userConfig) << c.name;
    }
}

}  // namespace
