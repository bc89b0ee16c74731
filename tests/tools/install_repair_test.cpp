// INSTALL over a set-up the user has worked with: edited slots, their own
// names and settings, a switch done. Whatever is lost or damaged there, the
// next INSTALL puts back only what is missing, says what it made, and keeps
// every byte of the rest; a repair that fails takes back only what it made.
// Also INSTALL started from the folder it installs into, and start files DOS
// lists but will not give out.
#include <string>

#include "tests/tools/install_fixture.h"

namespace {

using namespace installtest;

const std::string editedList = "eins\r\nzwei\r\ndrei\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n";
const std::string standardListStart = "Eigene Einrichtung (Original)\r\nKopie 2 der eigenen Einrichtung\r\n";

class InstallRepair : public Install {
  protected:
    // Installed, then edited, then switched to slot 3: the start files are
    // now slot 3's, and the originals live only in the .ORG pair.
    void SetUp() override {
        Install::SetUp();
        Write("AUTOEXEC.BAT", userAutoexec);
        Write("CONFIG.SYS", userConfig);
        ASSERT_EQ(Install_().status, 0);
        Write("MIRSANT/AUTOEXEC.003", "REM meine dritte\r\n");
        Write("MIRSANT/CONFIG.007", "FILES=40\r\n");
        Write("MIRSANT/MIRSANT.DAT", editedList);
        Write("MIRSANT/MIRSANT.CFG", "C:\\UTIL\\Q.EXE\r\n");
        Write("AUTOEXEC.BAT", "REM meine dritte\r\n");
        Write("CONFIG.SYS", Read(dir + "/MIRSANT/CONFIG.003"));
        edited = Disk();
    }
    void Remove(const std::string& name) { std::remove((dir + "/" + name).c_str()); }
    // Every file of the edited set-up but those named is as it was.
    void ExpectKeptBut(const std::vector<std::string>& changed, const std::string& what) {
        for (const auto& [name, bytes] : edited) {
            if (std::find(changed.begin(), changed.end(), name) != changed.end()) continue;
            EXPECT_EQ(Read(dir + "/" + name), bytes) << what << ": " << name;
        }
    }
    support::Tree edited;
};

struct Repair {
    const char* name;
    std::vector<std::string> damage;  // files removed ("-NAME") or written ("NAME=bytes")
    std::vector<std::string> said;    // lines of the closing text
    // What the repaired files hold: name and bytes ("@ORG" for the .ORG file
    // of that slot's pair, "@LIST" for the standard list).
    std::vector<std::pair<std::string, std::string>> made;
};

const Repair repairs[] = {
    {"a lost list",
     {"-MIRSANT/MIRSANT.DAT"},
     {"Mirsant ist in C:\\MIRSANT eingerichtet.", "MIRSANT.DAT fehlte: neu angelegt, mit den Standardnamen.",
      "Alle anderen Konfigurationen und Einstellungen sind geblieben."},
     {{"MIRSANT/MIRSANT.DAT", "@LIST"}}},
    // LF-only line ends (an editor from elsewhere) make the list one line.
    {"a damaged list",
     {"MIRSANT/MIRSANT.DAT=eins\nzwei\ndrei\n4\n5\n6\n7\n8\n9\n10\n"},
     {"Mirsant ist in C:\\MIRSANT erneuert.",
      "MIRSANT.DAT hatte keine zehn Zeilen: sie liegt jetzt als MIRSANT.ALT daneben,",
      "die neue MIRSANT.DAT hat die Standardnamen."},
     {{"MIRSANT/MIRSANT.DAT", "@LIST"}, {"MIRSANT/MIRSANT.ALT", "eins\nzwei\ndrei\n4\n5\n6\n7\n8\n9\n10\n"}}},
    {"a damaged list, set aside once before",
     {"MIRSANT/MIRSANT.DAT=nur\r\nzwei\r\n", "MIRSANT/MIRSANT.ALT=von frueher\r\n"},
     {"MIRSANT.DAT hatte keine zehn Zeilen: sie liegt jetzt als MIRSANT.AL2 daneben,"},
     {{"MIRSANT/MIRSANT.DAT", "@LIST"}, {"MIRSANT/MIRSANT.AL2", "nur\r\nzwei\r\n"},
      {"MIRSANT/MIRSANT.ALT", "von frueher\r\n"}}},
    {"slot files lost",
     {"-MIRSANT/CONFIG.009", "-MIRSANT/AUTOEXEC.002", "-MIRSANT/CONFIG.010"},
     {"Mirsant ist in C:\\MIRSANT erneuert.", "Neu angelegt aus AUTOEXEC.ORG und CONFIG.ORG, da sie fehlten:",
      "  AUTOEXEC.002 CONFIG.009 CONFIG.010", "Alle anderen Konfigurationen, Namen und Einstellungen sind geblieben."},
     {{"MIRSANT/CONFIG.009", "@ORG"}, {"MIRSANT/AUTOEXEC.002", "@ORG"}, {"MIRSANT/CONFIG.010", "@ORG"}}},
    // The start files are slot 3's now: that is what a new .ORG holds, and
    // the text says so instead of calling it the original.
    {"the originals lost",
     {"-MIRSANT/AUTOEXEC.ORG"},
     {"AUTOEXEC.ORG fehlte: neu angelegt aus C:\\AUTOEXEC.BAT, wie sie jetzt ist."},
     {{"MIRSANT/AUTOEXEC.ORG", "REM meine dritte\r\n"}}},
    {"the settings lost",
     {"-MIRSANT/MIRSANT.CFG"},
     {"MIRSANT.CFG fehlte: neu angelegt, mit dem Editor EDIT.",
      "Alle anderen Konfigurationen und Namen sind geblieben."},
     {{"MIRSANT/MIRSANT.CFG", "@CFG"}}},
    {"everything lost but one slot",
     {"-MIRSANT/MIRSANT.DAT", "-MIRSANT/MIRSANT.CFG", "-MIRSANT/AUTOEXEC.001", "-MIRSANT/CONFIG.001"},
     {"Mirsant ist in C:\\MIRSANT eingerichtet.", "  AUTOEXEC.001 CONFIG.001",
      "MIRSANT.DAT fehlte: neu angelegt, mit den Standardnamen."},
     {{"MIRSANT/MIRSANT.DAT", "@LIST"}, {"MIRSANT/MIRSANT.CFG", "@CFG"}, {"MIRSANT/AUTOEXEC.001", "@ORG"},
      {"MIRSANT/CONFIG.001", "@ORG"}}},
};

TEST_F(InstallRepair, PutsBackWhatIsMissingAndKeepsEveryEdit) {
    const support::Tree installed = edited;
    for (const Repair& c : repairs) {
        for (const auto& [name, bytes] : installed) Write(name, bytes);
        for (const std::string& d : c.damage) {
            if (d[0] == '-') Remove(d.substr(1));
            else Write(d.substr(0, d.find('=')), d.substr(d.find('=') + 1));
        }
        const RunResult r = Install_();
        ASSERT_EQ(r.status, 0) << c.name << "\n" << Screen(r);
        for (const std::string& line : c.said)
            EXPECT_NE(Screen(r).find(line), std::string::npos) << c.name << ": " << line << "\n" << Screen(r);
        EXPECT_EQ(Screen(r).find("Ihre bisherige"), std::string::npos) << c.name << "\n" << Screen(r);
        std::vector<std::string> changed;
        for (const auto& [name, expected] : c.made) {
            changed.push_back(name);
            std::string bytes = expected;
            if (expected == "@ORG") bytes = Read(dir + "/MIRSANT/" + (name.find("AUTOEXEC") != std::string::npos
                                                                            ? "AUTOEXEC.ORG"
                                                                            : "CONFIG.ORG"));
            if (expected == "@LIST") EXPECT_EQ(Read(dir + "/" + name).rfind(standardListStart, 0), 0u) << c.name;
            else if (expected == "@CFG") EXPECT_NE(Read(dir + "/" + name).find("\r\nEDIT\r\n"), std::string::npos);
            else EXPECT_EQ(Read(dir + "/" + name), bytes) << c.name << ": " << name;
        }
        ExpectKeptBut(changed, c.name);
        EXPECT_FALSE(Exists("MIRSANT/INSTALL.TMP")) << c.name;
        // Repaired, the set-up is whole: the next run makes nothing.
        const RunResult again = Install_();
        EXPECT_NE(Screen(again).find("Konfigurationen, Namen und Einstellungen sind geblieben."), std::string::npos)
            << c.name << "\n" << Screen(again);
        EXPECT_EQ(Screen(again).find("Neu angelegt"), std::string::npos) << c.name << "\n" << Screen(again);
        for (const std::string& d : c.damage)
            if (d.compare(0, 12, "MIRSANT/MIRSANT.AL") == 0) Remove(d.substr(0, d.find('=')));
        Remove("MIRSANT/MIRSANT.ALT");
        Remove("MIRSANT/MIRSANT.AL2");
    }
}

// The repair fails at its last step: it takes back the list it was making
// and nothing else, and says no more than that.
TEST_F(InstallRepair, AFailedRepairTakesBackOnlyWhatItMade) {
    Remove("MIRSANT/MIRSANT.DAT");
    Remove("MIRSANT/CONFIG.009");
    const RunResult r = Install_({"--fail", "rename:C:\\MIRSANT\\MIRSANT.DAT:5"});
    EXPECT_EQ(r.status, 2) << Screen(r);
    EXPECT_NE(Screen(r).find("Was dieser Lauf angelegt hatte, ist wieder entfernt."), std::string::npos) << Screen(r);
    EXPECT_NE(Screen(r).find("Konfigurationen, Namen und Einstellungen sind unverändert."), std::string::npos)
        << Screen(r);
    ExpectKeptBut({"MIRSANT/MIRSANT.DAT", "MIRSANT/CONFIG.009"}, "failed repair");
    EXPECT_FALSE(Exists("MIRSANT/MIRSANT.DAT"));
    EXPECT_FALSE(Exists("MIRSANT/CONFIG.009")) << "made by this run, so taken back";
    EXPECT_FALSE(Exists("MIRSANT/INSTALL.TMP"));
    // A damaged list set aside comes back under its name.
    Write("MIRSANT/CONFIG.009", edited.at("MIRSANT/CONFIG.009"));
    Write("MIRSANT/MIRSANT.DAT", "kaputt");
    const RunResult damaged = Install_({"--fail", "rename:C:\\MIRSANT\\INSTALL.TMP:5"});
    EXPECT_EQ(damaged.status, 2) << Screen(damaged);
    EXPECT_EQ(Read(dir + "/MIRSANT/MIRSANT.DAT"), "kaputt");
    EXPECT_FALSE(Exists("MIRSANT/MIRSANT.ALT"));
}

// The kit copied by hand into C:\MIRSANT, INSTALL started from there: the
// programs are their own source and stay; MENU.BAT gets its full paths; the
// set-up is made. Run again, it changes nothing.
TEST_F(Install, RunFromTheFolderItInstallsInto) {
    Write("AUTOEXEC.BAT", userAutoexec);
    for (const char* p : programs) Write(std::string("MIRSANT/") + p, Read(dir + "/FLOPPY/" + p));
    Write("MIRSANT/MENU.BAT", Read(dir + "/FLOPPY/MENU.BAT"));
    RunResult r = Run("installer", {"--program", "C:\\MIRSANT\\INSTALL.COM", "C:"});
    ASSERT_EQ(r.status, 0) << Screen(r);
    EXPECT_NE(Screen(r).find("Mirsant ist in C:\\MIRSANT eingerichtet."), std::string::npos) << Screen(r);
    for (const char* p : programs) EXPECT_EQ(Read(dir + "/MIRSANT/" + p), Read(dir + "/FLOPPY/" + p)) << p;
    EXPECT_NE(Read(dir + "/MIRSANT/MENU.BAT").find("\r\nC:\\MIRSANT\\MIRSANT.COM %1\r\n"), std::string::npos);
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(Read(dir + "/MIRSANT/AUTOEXEC." + Slot(n)), userAutoexec) << n;
    const support::Tree done = Disk();
    r = Run("installer", {"--program", "C:\\MIRSANT\\INSTALL.COM", "C:"});
    ASSERT_EQ(r.status, 0) << Screen(r);
    EXPECT_NE(Screen(r).find("Die Programme und MENU.BAT waren schon auf diesem Stand."), std::string::npos)
        << Screen(r);
    EXPECT_TRUE(Disk() == done);
}

// A start file DOS lists but will not open or read stops the install before
// anything is made, the file and the error named: never an empty copy.
TEST_F(Install, AStartFileDosWillNotGiveOutStopsTheInstall) {
    Write("AUTOEXEC.BAT", userAutoexec);
    Write("CONFIG.SYS", userConfig);
    const struct {
        std::vector<std::string> fault;
        const char* said;
    } cases[] = {
        {{"--fail", "open:C:\\AUTOEXEC.BAT:2"}, "INSTALL ist gescheitert: beim Lesen von C:\\AUTOEXEC.BAT"},
        {{"--fail", "read:C:\\CONFIG.SYS:5"}, "INSTALL ist gescheitert: beim Lesen von C:\\CONFIG.SYS"},
        {{"--fail", "read:C:\\CONFIG.SYS:30:10"}, "INSTALL ist gescheitert: beim Lesen von C:\\CONFIG.SYS"},
    };
    for (const auto& c : cases) {
        const RunResult r = Install_(c.fault);
        EXPECT_EQ(r.status, 2) << c.said << "\n" << Screen(r);
        EXPECT_NE(Screen(r).find(c.said), std::string::npos) << Screen(r);
        EXPECT_NE(Screen(r).find("Es wurde nichts verändert."), std::string::npos) << Screen(r);
        EXPECT_FALSE(Exists("MIRSANT")) << c.said;
    }
    // In a repair the slots come from the .ORG pair, which must be readable.
    ASSERT_EQ(Install_().status, 0);
    std::remove((dir + "/MIRSANT/AUTOEXEC.005").c_str());
    const support::Tree before = Disk();
    const RunResult r = Install_({"--fail", "read:C:\\MIRSANT\\AUTOEXEC.ORG:5"});
    EXPECT_EQ(r.status, 2) << Screen(r);
    EXPECT_NE(Screen(r).find("beim Lesen von C:\\MIRSANT\\AUTOEXEC.ORG"), std::string::npos) << Screen(r);
    EXPECT_TRUE(Disk() == before);
}

}  // namespace
