// INSTALL headless (the host program "installer"): drive A: a floppy
// directory with the programs and MENU.BAT, drive C: the user's disk with its
// own start files. A first install keeps the user's set-up in every slot and
// as .ORG; an update replaces only the programs; a wrong parameter changes
// nothing; a failure leaves no half configuration set.
#include <sys/stat.h>

#include <string>

#include "tests/tools/scenario.h"

namespace {

const char* const programs[] = {"MIRSANT.COM", "COUNTDWN.COM", "POWEROFF.COM", "WAITKEY.COM", "COLDBOOT.COM",
                                "WARMBOOT.COM", "MENUFAIL.COM", "NOTICE.COM",  "MIRSANT.BLD"};

// A user's start files with what a careless copy would lose: no line end at
// the end, a Ctrl-Z with bytes after it, a CP437 umlaut.
const std::string userAutoexec = "@ECHO OFF\r\nPATH C:\\DOS;C:\\UTIL\r\nREM f\x81r mich\r\nSET X=1\x1Atail";
const std::string userConfig = "FILES=30\r\nDEVICE=C:\\DOS\\HIMEM.SYS";

std::string Slot(int n) {
    char ext[4];
    std::snprintf(ext, sizeof ext, "%03d", n);
    return ext;
}

class Install : public ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        mkdir((dir + "/FLOPPY").c_str(), 0755);
        for (const char* p : programs) PutFloppy(p, std::string(p) + std::string(" 1\r\n\0\xFF", 6));
        std::string menu = Read(MIRSANT_MENU_BAT), crlf;
        for (char c : menu) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        Write("FLOPPY/MENU.BAT", crlf);
    }
    void PutFloppy(const std::string& name, const std::string& bytes) { Write("FLOPPY/" + name, bytes); }
    void Write(const std::string& name, const std::string& bytes) { scratch.Write(name, bytes); }
    bool Exists(const std::string& name) const { return scratch.Exists(name); }
    RunResult Install_(std::vector<std::string> extra = {}, const std::string& parameter = "C:") {
        std::vector<std::string> args = {"--drive", "A=" + dir + "/FLOPPY", "--program", "A:\\INSTALL.COM"};
        args.insert(args.end(), extra.begin(), extra.end());
        if (!parameter.empty()) args.push_back(parameter);
        return Run("installer", args);
    }
    static std::string Screen(const RunResult& r) {
        std::string s;
        for (const std::string& row : r.rows) s += row + "\n";
        return s;
    }
    // Every configuration file a first install makes.
    static std::vector<std::string> ConfigurationFiles() {
        std::vector<std::string> names = {"AUTOEXEC.ORG", "CONFIG.ORG", "MIRSANT.DAT", "MIRSANT.CFG"};
        for (int n = 1; n <= 10; ++n) {
            names.push_back("AUTOEXEC." + Slot(n));
            names.push_back("CONFIG." + Slot(n));
        }
        return names;
    }
};

TEST_F(Install, FirstInstallMakesTheUsersSetUpEveryConfiguration) {
    Write("AUTOEXEC.BAT", userAutoexec);
    Write("CONFIG.SYS", userConfig);
    const RunResult r = Install_();
    ASSERT_EQ(r.status, 0) << Screen(r);
    EXPECT_NE(Screen(r).find("Mirsant ist in C:\\MIRSANT eingerichtet."), std::string::npos) << Screen(r);
    EXPECT_NE(Screen(r).find("Start des Menüs: C:\\MIRSANT\\MENU C:"), std::string::npos) << Screen(r);
    for (int n = 1; n <= 10; ++n) {
        EXPECT_EQ(Read(dir + "/MIRSANT/AUTOEXEC." + Slot(n)), userAutoexec) << n;
        EXPECT_EQ(Read(dir + "/MIRSANT/CONFIG." + Slot(n)), userConfig) << n;
    }
    EXPECT_EQ(Read(dir + "/MIRSANT/AUTOEXEC.ORG"), userAutoexec);
    EXPECT_EQ(Read(dir + "/MIRSANT/CONFIG.ORG"), userConfig);
    EXPECT_EQ(Read(dir + "/AUTOEXEC.BAT"), userAutoexec);  // the start files themselves untouched
    EXPECT_EQ(Read(dir + "/CONFIG.SYS"), userConfig);
    const std::string list = Read(dir + "/MIRSANT/MIRSANT.DAT");
    EXPECT_EQ(list.substr(0, list.find("\r\n")), "Eigene Einrichtung (Original)");
    EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 10);
    EXPECT_EQ(std::count(list.begin(), list.end(), '\r'), 10);
    EXPECT_NE(list.find("\r\nKopie der eigenen Einrichtung\r\n"), std::string::npos);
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
                             "\r\nC:\\MIRSANT\\WARMBOOT.COM\r\n",
                             "\r\nIF NOT EXIST C:\\MIRSANT\\MIRSANT.DAT GOTO NICHTDA\r\n",
                             "\r\nC:\\MIRSANT\\MENUFAIL.COM 255\r\n",
                             "\r\nC:\\MIRSANT\\MENUFAIL.COM 4\r\n", "\r\nIF ERRORLEVEL 4 GOTO FEHLER\r\n"})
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
}

TEST_F(Install, MissingStartFilesBecomeEmptyConfigurations) {
    Write("AUTOEXEC.BAT", userAutoexec);  // no CONFIG.SYS
    ASSERT_EQ(Install_().status, 0);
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
    std::remove((dir + "/MIRSANT/CONFIG.009").c_str());  // even a missing slot is not filled in
    std::vector<std::pair<std::string, std::string>> kept;
    for (const std::string& f : ConfigurationFiles())
        if (Exists("MIRSANT/" + f)) kept.push_back({f, Read(dir + "/MIRSANT/" + f)});
    for (const char* p : programs) PutFloppy(p, std::string(p) + " 2\r\n");
    const RunResult r = Install_();
    ASSERT_EQ(r.status, 0) << Screen(r);
    EXPECT_NE(Screen(r).find("Mirsant ist in C:\\MIRSANT erneuert."), std::string::npos)
        << Screen(r);
    EXPECT_NE(Screen(r).find("Konfigurationen, Namen und Einstellungen sind geblieben."), std::string::npos);
    for (const auto& [name, bytes] : kept) EXPECT_EQ(Read(dir + "/MIRSANT/" + name), bytes) << name;
    EXPECT_EQ(Read(dir + "/MIRSANT/AUTOEXEC.ORG"), userAutoexec);  // never overwritten
    EXPECT_FALSE(Exists("MIRSANT/CONFIG.009"));
    for (const char* p : programs) EXPECT_EQ(Read(dir + "/MIRSANT/" + p), std::string(p) + " 2\r\n") << p;
}

TEST_F(Install, AWrongParameterGivesTheUsageAndChangesNothing) {
    for (const char* parameter : {"", "C", "CC:", "1:", "C:\\X", "C: D:", "/?", ":"}) {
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

struct FaultCase {
    const char* name;
    std::vector<std::string> options;
    const char* words;  // on the screen
};

// A failing first install leaves no configuration file of its own behind:
// the next INSTALL is a first install again and finds nothing half done.
TEST_F(Install, AFailedFirstInstallLeavesNoHalfSet) {
    const FaultCase cases[] = {
        {"disk full among the slots", {"--disk-free", "C=600"}, "Der Datenträger ist voll (Fehler 101)."},
        {"write-protected", {"--fail", "create:C:\\MIRSANT\\CONFIG.007:19"}, "Fehler Nummer 19."},
        {"access denied", {"--fail", "create:C:\\MIRSANT\\MIRSANT.DAT:5"}, "Zugriff verweigert"},
        {"no directory", {"--fail", "create:C:\\MIRSANT:5"}, "Zugriff verweigert"},
        {"a short write", {"--fail", "write:C:\\MIRSANT\\AUTOEXEC.004:29:10"}, "Fehler Nummer 29."},
    };
    for (const FaultCase& c : cases) {
        Write("AUTOEXEC.BAT", userAutoexec);
        Write("CONFIG.SYS", userConfig);
        const RunResult r = Install_(c.options);
        EXPECT_EQ(r.status, 2) << c.name << "\n" << Screen(r);
        EXPECT_NE(Screen(r).find("INSTALL ist gescheitert"), std::string::npos) << c.name << "\n" << Screen(r);
        EXPECT_NE(Screen(r).find(c.words), std::string::npos) << c.name << "\n" << Screen(r);
        for (const std::string& f : ConfigurationFiles()) EXPECT_FALSE(Exists("MIRSANT/" + f)) << c.name << ": " << f;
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
    const std::string oldMenu = Read(dir + "/MIRSANT/MIRSANT.COM");
    for (const char* p : programs) PutFloppy(p, std::string(p) + " 2\r\n" + std::string(3000, 'x'));
    const RunResult r = Install_({"--fail", "write:C:\\MIRSANT\\INSTALL.TMP:101:1000"});
    EXPECT_EQ(r.status, 2) << Screen(r);
    EXPECT_EQ(Read(dir + "/MIRSANT/MIRSANT.COM"), oldMenu);
    EXPECT_FALSE(Exists("MIRSANT/INSTALL.TMP"));
    for (const std::string& f : ConfigurationFiles()) EXPECT_TRUE(Exists("MIRSANT/" + f)) << f;
}

TEST_F(Install, AMissingProgramOnTheFloppyIsNamed) {
    std::remove((dir + "/FLOPPY/WARMBOOT.COM").c_str());
    const RunResult r = Install_();
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(Screen(r).find("es fehlt A:\\WARMBOOT.COM"), std::string::npos) << Screen(r);
    EXPECT_FALSE(Exists("MIRSANT"));
}

}  // namespace
