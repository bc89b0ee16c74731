// INSTALL headless (the host program "installer"): drive A: a floppy
// directory with the programs and MENU.BAT, drive C: the user's disk with its
// own start files. A first install keeps the user's set-up in every slot and
// as .ORG; an update replaces only the programs; a wrong parameter or a full
// disk changes nothing; a failure takes back what a first install made;
// what DOS does not find is named in words. Power cuts: the installer sweep
// in tests/reliability.
#include <string>

#include "tests/tools/install_fixture.h"

namespace {

using namespace installtest;

TEST_F(Install, FirstInstallMakesTheUsersSetUpEveryConfiguration) {
    Write("AUTOEXEC.BAT", userAutoexec);
    Write("CONFIG.SYS", userConfig);
    const RunResult r = Install_();
    ASSERT_EQ(r.status, 0) << Screen(r);
    // Where everything is, which slot is the user's own, where the originals
    // are kept, what to type next.
    for (const char* line : {"Mirsant ist in C:\\MIRSANT eingerichtet.",
                             "AUTOEXEC.001 bis AUTOEXEC.010 und CONFIG.001 bis CONFIG.010.",
                             "Konfiguration 1 ist Ihre bisherige AUTOEXEC.BAT und CONFIG.SYS von C:,",
                             "Die Originale sind als C:\\MIRSANT\\AUTOEXEC.ORG und CONFIG.ORG aufbewahrt.",
                             "Das Menü starten Sie mit:  C:\\MIRSANT\\MENU C:"})
        EXPECT_NE(Screen(r).find(line), std::string::npos) << line << "\n" << Screen(r);
    EXPECT_EQ(Screen(r).find("gab es nicht"), std::string::npos) << Screen(r);
    for (int n = 1; n <= 10; ++n) {
        EXPECT_EQ(Read(dir + "/MIRSANT/AUTOEXEC." + Slot(n)), userAutoexec) << n;
        EXPECT_EQ(Read(dir + "/MIRSANT/CONFIG." + Slot(n)), userConfig) << n;
    }
    EXPECT_EQ(Read(dir + "/MIRSANT/AUTOEXEC.ORG"), userAutoexec);
    EXPECT_EQ(Read(dir + "/MIRSANT/CONFIG.ORG"), userConfig);
    EXPECT_EQ(Read(dir + "/AUTOEXEC.BAT"), userAutoexec);  // the start files themselves untouched
    EXPECT_EQ(Read(dir + "/CONFIG.SYS"), userConfig);
    // Ten names, CR LF each, slot 1 the original, every copy with its number.
    const std::string list = Read(dir + "/MIRSANT/MIRSANT.DAT");
    EXPECT_EQ(std::count(list.begin(), list.end(), '\r'), 10);
    const std::vector<std::string> names = support::Lines(list);
    ASSERT_EQ(names.size(), 10u) << list;
    EXPECT_EQ(names[0], "Eigene Einrichtung (Original)");
    for (int n = 2; n <= 10; ++n) EXPECT_EQ(names[size_t(n - 1)], "Kopie " + std::to_string(n) + " der eigenen Einrichtung");
    // Editor EDIT, one call a file: the first setting line, then "-" and "X".
    EXPECT_NE(Read(dir + "/MIRSANT/MIRSANT.CFG").find("\r\nEDIT\r\n"), std::string::npos);
    EXPECT_NE(Read(dir + "/MIRSANT/MIRSANT.CFG").find("\r\nX\r\n"), std::string::npos);
    for (const char* p : programs) EXPECT_EQ(Read(dir + "/MIRSANT/" + p), Read(dir + "/FLOPPY/" + p)) << p;
    EXPECT_FALSE(Exists("MIRSANT/INSTALL.TMP"));
}

// The installed MENU.BAT calls everything by its full path, so that
// C:\MIRSANT\MENU works from any directory, and stays within DOS's batch
// line length.
TEST_F(Install, InstalledMenuBatchUsesFullPaths) {
    ASSERT_EQ(Install_().status, 0);
    const std::string menu = Read(dir + "/MIRSANT/MENU.BAT");
    for (const char* line : {"\r\nC:\\MIRSANT\\MIRSANT.COM %1\r\n", "\r\nCALL C:\\MIRSANT\\M_EDIT.BAT\r\n",
                             "\r\nC:\\MIRSANT\\WAITKEY.COM\r\n", "\r\nC:\\MIRSANT\\WARMBOOT.COM /K\r\n",
                             "\r\nC:\\MIRSANT\\WARMBOOT.COM\r\n", "\r\nC:\\MIRSANT\\CFGCHECK.COM %1 /F\r\n",
                             "\r\nIF NOT EXIST C:\\MIRSANT\\CFGCHECK.COM GOTO NEUWARM\r\n",
                             "\r\nIF NOT EXIST C:\\MIRSANT\\MIRSANT.DAT GOTO NICHTDA\r\n",
                             "\r\nC:\\MIRSANT\\MENUFAIL.COM %M_D%7\r\n",
                             "\r\nC:\\MIRSANT\\MENUFAIL.COM %M_D%%M_U%\r\n",
                             "\r\nIF ERRORLEVEL 4 GOTO A%M_F%\r\n"})
        EXPECT_NE(menu.find(line), std::string::npos) << line;
    std::istringstream in(menu);
    std::string line;
    size_t lines = 0;
    while (std::getline(in, line)) {
        ++lines;
        ASSERT_FALSE(line.empty()) << "a line without CR after line " << lines;
        EXPECT_EQ(line.back(), '\r') << lines;
        EXPECT_LE(line.size() - 1, 127u) << line;
        if (line.compare(0, 4, "REM ") != 0) EXPECT_EQ(line.find("A:\\"), std::string::npos) << line;
    }
    const std::string floppyMenu = Read(MIRSANT_MENU_BAT);
    EXPECT_EQ(lines, size_t(std::count(floppyMenu.begin(), floppyMenu.end(), '\n')));
    // A MENU.BAT edited elsewhere: LF or CR alone, no end after the last line.
    for (const char* end : {"\n", "\r"}) {
        std::string other;
        for (char c : floppyMenu) other += c == '\n' ? std::string(end) : std::string(1, c);
        other.pop_back();
        Write("FLOPPY/MENU.BAT", other);
        ASSERT_EQ(Install_().status, 0);
        EXPECT_TRUE(Read(dir + "/MIRSANT/MENU.BAT") == menu) << (end[0] == '\n' ? "LF" : "CR");
    }
}

TEST_F(Install, MissingStartFilesBecomeEmptyConfigurations) {
    Write("AUTOEXEC.BAT", userAutoexec);  // no CONFIG.SYS
    const RunResult r = Install_();
    ASSERT_EQ(r.status, 0);
    EXPECT_NE(Screen(r).find("C:\\CONFIG.SYS gab es nicht: CONFIG.001 bis .010 sind leer."), std::string::npos)
        << Screen(r);
    EXPECT_EQ(Screen(r).find("AUTOEXEC.BAT gab es nicht"), std::string::npos) << Screen(r);
    EXPECT_EQ(Read(dir + "/MIRSANT/CONFIG.ORG"), "");
    EXPECT_TRUE(Exists("MIRSANT/CONFIG.ORG"));
    for (int n = 1; n <= 10; ++n) {
        EXPECT_TRUE(Exists("MIRSANT/CONFIG." + Slot(n))) << n;
        EXPECT_EQ(Read(dir + "/MIRSANT/CONFIG." + Slot(n)), "") << n;
    }
    EXPECT_FALSE(Exists("CONFIG.SYS"));
}

TEST_F(Install, SecondInstallReplacesOnlyThePrograms) {
    Write("AUTOEXEC.BAT", userAutoexec);
    Write("CONFIG.SYS", userConfig);
    ASSERT_EQ(Install_().status, 0);
    // The user edits a slot, the names and the settings; a switch has replaced
    // the start files; a new floppy comes.
    Write("MIRSANT/AUTOEXEC.003", "REM meine dritte\r\n");
    Write("MIRSANT/MIRSANT.DAT", "eins\r\nzwei\r\ndrei\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n");
    Write("MIRSANT/MIRSANT.CFG", "C:\\UTIL\\Q.EXE\r\n");
    Write("AUTOEXEC.BAT", "REM konfiguration 3\r\n");
    std::vector<std::pair<std::string, std::string>> kept;
    for (const std::string& f : ConfigurationFiles())
        if (Exists("MIRSANT/" + f)) kept.push_back({f, Read(dir + "/MIRSANT/" + f)});
    for (const char* p : programs) PutFloppy(p, std::string(p) + " 2\r\n");
    const RunResult r = Install_();
    ASSERT_EQ(r.status, 0) << Screen(r);
    EXPECT_NE(Screen(r).find("Mirsant ist in C:\\MIRSANT erneuert."), std::string::npos)
        << Screen(r);
    for (const char* line : {"Ersetzt sind nur die Programme und MENU.BAT.",
                             "Konfigurationen, Namen und Einstellungen sind geblieben.",
                             "Das Menü starten Sie mit:  C:\\MIRSANT\\MENU C:"})
        EXPECT_NE(Screen(r).find(line), std::string::npos) << line << "\n" << Screen(r);
    for (const auto& [name, bytes] : kept) EXPECT_EQ(Read(dir + "/MIRSANT/" + name), bytes) << name;
    EXPECT_EQ(Read(dir + "/MIRSANT/AUTOEXEC.ORG"), userAutoexec);  // never overwritten
    for (const char* p : programs) EXPECT_EQ(Read(dir + "/MIRSANT/" + p), std::string(p) + " 2\r\n") << p;
}

TEST_F(Install, AWrongParameterGivesTheUsageAndChangesNothing) {
    for (const char* parameter : {"", "C", "CC:", "1:", "C:\\X", "C: D:", "/", "/?x", ":"}) {
        const RunResult r = Install_({}, parameter);
        EXPECT_EQ(r.status, 1) << parameter;
        EXPECT_NE(Screen(r).find("Aufruf: INSTALL Laufwerk:"), std::string::npos) << parameter << "\n" << Screen(r);
        EXPECT_NE(Screen(r).find("Es wurde nichts verändert."), std::string::npos) << parameter;
        EXPECT_FALSE(Exists("MIRSANT")) << parameter;
    }
    for (const char* parameter : {"c:", "C:\\", " C: "}) {
        EXPECT_EQ(Install_({}, parameter).status, 0) << parameter;
        EXPECT_TRUE(Exists("MIRSANT/MIRSANT.DAT")) << parameter;
        std::system(("rm -rf '" + dir + "/MIRSANT'").c_str());
    }
}

// "/?" asks for the usage: it is help, not a mistake.
TEST_F(Install, QuestionMarkShowsTheUsageAsHelp) {
    const RunResult r = Install_({}, "/?");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(Screen(r).find("Aufruf: INSTALL Laufwerk:          zum Beispiel: INSTALL C:"), std::string::npos)
        << Screen(r);
    EXPECT_NE(Screen(r).find("die Programme."), std::string::npos) << Screen(r);
    EXPECT_EQ(Screen(r).find("nichts"), std::string::npos) << Screen(r);
    EXPECT_FALSE(Exists("MIRSANT"));
}

struct FaultCase {
    const char* name;
    std::vector<std::string> options;
    const char* words;  // on the screen
};

// A failing first install takes back everything it made, its directory
// too: the next INSTALL is a first install again and finds nothing half
// done. Files are written as INSTALL.TMP and renamed, so the faults hit
// those calls.
TEST_F(Install, AFailedFirstInstallTakesBackEverythingItMade) {
    const FaultCase cases[] = {
        {"write-protected", {"--fail", "rename:C:\\MIRSANT\\CONFIG.007:19"},
         "Der Datenträger ist schreibgeschützt (Fehler 19)."},
        {"access denied at the list", {"--fail", "rename:C:\\MIRSANT\\MIRSANT.DAT:5"}, "Zugriff verweigert"},
        {"a program", {"--fail", "rename:C:\\MIRSANT\\NOTICE.COM:5"}, "Zugriff verweigert"},
        {"no directory", {"--fail", "create:C:\\MIRSANT:5"}, "Zugriff verweigert"},
        {"a short write", {"--fail", "write:C:\\MIRSANT\\INSTALL.TMP:29:10"},
         "Schreibfehler auf dem Datenträger (Fehler 29)."},
        // A compressed drive's free space is an estimate: full all the same.
        {"full while writing", {"--fail", "write:C:\\MIRSANT\\INSTALL.TMP:101:10"}, "INSTALL braucht "},
    };
    for (const FaultCase& c : cases) {
        Write("AUTOEXEC.BAT", userAutoexec);
        Write("CONFIG.SYS", userConfig);
        const RunResult r = Install_(c.options);
        EXPECT_EQ(r.status, 2) << c.name << "\n" << Screen(r);
        EXPECT_NE(Screen(r).find("INSTALL ist gescheitert"), std::string::npos) << c.name << "\n" << Screen(r);
        EXPECT_NE(Screen(r).find(c.words), std::string::npos) << c.name << "\n" << Screen(r);
        EXPECT_FALSE(Exists("MIRSANT")) << c.name;
        EXPECT_EQ(Read(dir + "/AUTOEXEC.BAT"), userAutoexec) << c.name;
        EXPECT_EQ(Read(dir + "/CONFIG.SYS"), userConfig) << c.name;
        // Without the fault the same command finishes the job.
        EXPECT_EQ(Install_().status, 0) << c.name;
        EXPECT_EQ(Read(dir + "/MIRSANT/AUTOEXEC.010"), userAutoexec) << c.name;
        std::system(("rm -rf '" + dir + "/MIRSANT'").c_str());
    }
}

// An update that cannot write a program keeps the old one whole, and every
// configuration file as it was.
TEST_F(Install, AFailedUpdateKeepsTheOldProgramsAndEveryConfiguration) {
    ASSERT_EQ(Install_().status, 0);
    Write("MIRSANT/AUTOEXEC.003", "REM meine dritte\r\n");
    const support::Tree installed = Disk();
    for (const char* p : programs) PutFloppy(p, std::string(p) + " 2\r\n" + std::string(3000, 'x'));
    RunResult r = Install_({"--fail", "write:C:\\MIRSANT\\INSTALL.TMP:29:1000"});
    EXPECT_EQ(r.status, 2) << Screen(r);
    EXPECT_NE(Screen(r).find("Es wurde nichts verändert."), std::string::npos) << Screen(r);
    EXPECT_TRUE(Disk() == installed) << "the first program failed: the old one stays whole";
    r = Install_({"--fail", "rename:C:\\MIRSANT\\WAITKEY.COM:5"});
    EXPECT_EQ(r.status, 2) << Screen(r);
    EXPECT_NE(Screen(r).find("Konfigurationen, Namen und Einstellungen sind unverändert."), std::string::npos)
        << Screen(r);
    EXPECT_EQ(Read(dir + "/MIRSANT/MIRSANT.COM"), Read(dir + "/FLOPPY/MIRSANT.COM")) << "done before the fault";
    EXPECT_FALSE(Exists("MIRSANT/INSTALL.TMP"));
    for (const std::string& f : ConfigurationFiles())
        EXPECT_EQ(Read(dir + "/MIRSANT/" + f), installed.at("MIRSANT/" + f)) << f;
}

// The room is checked before anything is written, and the figure INSTALL
// gives is exactly enough: with that many KB free it runs, with one less it
// refuses and leaves the disk as it was. The same for an update.
TEST_F(Install, AFullDiskSaysHowMuchRoomItNeedsAndChangesNothing) {
    Write("AUTOEXEC.BAT", userAutoexec + std::string(5000, 'x'));
    Write("CONFIG.SYS", userConfig);
    for (const bool update : {false, true}) {
        const std::string what = update ? "update" : "first install";
        if (update) {
            ASSERT_EQ(Install_().status, 0);
            for (const char* p : programs) PutFloppy(p, std::string(20000, p[0]));
        }
        const support::Tree before = Disk();
        RunResult r = Install_({"--disk-free", "C=5000"});
        EXPECT_EQ(r.status, 2) << what << "\n" << Screen(r);
        EXPECT_NE(Screen(r).find("INSTALL ist gescheitert: auf C: ist zu wenig Platz."), std::string::npos)
            << what << "\n" << Screen(r);
        EXPECT_NE(Screen(r).find("Es wurde nichts verändert."), std::string::npos) << what;
        EXPECT_TRUE(Disk() == before) << what;
        const std::string screen = Screen(r), lead = "INSTALL braucht ", tail = " KB, frei sind 4 KB.";
        const size_t at = screen.find(lead), end = screen.find(tail);
        ASSERT_TRUE(at != std::string::npos && end != std::string::npos) << what << "\n" << screen;
        const long kb = std::stol(screen.substr(at + lead.size(), end - at - lead.size()));
        EXPECT_GT(kb, update ? 160 : 60) << what;  // at least the bytes it writes
        r = Install_({"--disk-free", "C=" + std::to_string((kb - 1) * 1024)});
        EXPECT_EQ(r.status, 2) << what << ": " << kb - 1 << " KB\n" << Screen(r);
        EXPECT_TRUE(Disk() == before) << what;
        r = Install_({"--disk-free", "C=" + std::to_string(kb * 1024)});
        EXPECT_EQ(r.status, 0) << what << ": " << kb << " KB\n" << Screen(r);
    }
}

// Files, directories and drives DOS does not find are named in words.
TEST_F(Install, WhatIsNotThereIsNamedInWords) {
    RunResult r = Install_({}, "X:");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(Screen(r).find("INSTALL ist gescheitert: das Laufwerk X: fehlt oder ist nicht bereit."), std::string::npos)
        << Screen(r);
    EXPECT_NE(Screen(r).find("Es wurde nichts verändert."), std::string::npos) << Screen(r);
    const struct {
        const char* name;
        std::vector<std::string> options;
        const char* words;
    } cases[] = {
        {"drive", {"--fail", "create:C:\\MIRSANT:15"}, "  Das Laufwerk C: gibt es nicht (Fehler 15)."},
        {"path", {"--fail", "create:C:\\MIRSANT\\INSTALL.TMP:3"},
         "  Das Verzeichnis C:\\MIRSANT gibt es nicht (Fehler 3)."},
        {"file", {"--fail", "open:A:\\COLDBOOT.COM:2"}, "  Die Datei gibt es nicht (Fehler 2)."},
    };
    for (const auto& c : cases) {
        r = Install_(c.options);
        EXPECT_EQ(r.status, 2) << c.name;
        EXPECT_NE(Screen(r).find(c.words), std::string::npos) << c.name << "\n" << Screen(r);
        EXPECT_FALSE(Exists("MIRSANT")) << c.name;
    }
    // C:\MIRSANT is a file: there is no such directory to write into.
    Write("MIRSANT", "a file");
    r = Install_();
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(Screen(r).find("  Das Verzeichnis C:\\MIRSANT gibt es nicht (Fehler 3)."), std::string::npos)
        << Screen(r);
    EXPECT_EQ(Read(dir + "/MIRSANT"), "a file");
}

// The DOS errors of a disk, a drive or a resident program in words; 255 is
// a DOS error like any other here, never a break by the user.
TEST_F(Install, DosErrorsInWords) {
    const struct {
        int error;
        const char* words;
    } cases[] = {
        {19, "  Der Datenträger ist schreibgeschützt (Fehler 19)."},
        {21, "  Das Laufwerk ist nicht bereit, etwa ohne Diskette (Fehler 21)."},
        {29, "  Schreibfehler auf dem Datenträger (Fehler 29)."},
        {30, "  Lesefehler auf dem Datenträger (Fehler 30)."},
        {32, "  Die Datei ist von einem anderen Programm belegt (Fehler 32)."},
        {83, "  Das Laufwerk hat einen Fehler gemeldet, etwa einen Schreibschutz (Fehler 83)."},
        {255, "  Fehler Nummer 255."},
    };
    for (const auto& c : cases) {
        const RunResult r = Install_({"--fail", "open:A:\\COLDBOOT.COM:" + std::to_string(c.error)});
        EXPECT_EQ(r.status, 2) << c.error;
        EXPECT_NE(Screen(r).find(c.words), std::string::npos) << c.error << "\n" << Screen(r);
        EXPECT_EQ(Screen(r).find("Strg+Untbr"), std::string::npos) << c.error;
        EXPECT_FALSE(Exists("MIRSANT")) << c.error;
    }
}

// DOS reads the start files only from the drive it was started from: a
// target elsewhere is installed all the same, with a warning.
TEST_F(Install, WarnsWhenTheTargetIsNotTheBootDrive) {
    RunResult r = Install_({"--boot-drive", "A"});
    EXPECT_EQ(r.status, 0) << Screen(r);
    EXPECT_NE(Screen(r).find("Achtung: DOS ist von A: gestartet, nicht von C:."), std::string::npos) << Screen(r);
    EXPECT_NE(Screen(r).find("Mirsant ist in C:\\MIRSANT eingerichtet."), std::string::npos) << Screen(r);
    EXPECT_TRUE(Exists("MIRSANT/MIRSANT.DAT"));
    r = Install_();
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(Screen(r).find("Achtung"), std::string::npos) << Screen(r);
}

TEST_F(Install, AMissingProgramOnTheFloppyIsNamed) {
    std::remove((dir + "/FLOPPY/WARMBOOT.COM").c_str());
    const RunResult r = Install_();
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(Screen(r).find("es fehlt A:\\WARMBOOT.COM"), std::string::npos) << Screen(r);
    EXPECT_NE(Screen(r).find("Es wurde nichts verändert."), std::string::npos) << Screen(r);
    EXPECT_FALSE(Exists("MIRSANT"));
}

}  // namespace
