// cfgcheck headless: the list of what is missing with file and line, the
// summary and exit code a batch file tests, the parameters, and the question
// of /F that lets a batch file restart only after J.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/tools/scenario.h"

namespace {

namespace fs = std::filesystem;
using support::TrimRight;

// Runs the tool against a scratch drive C: that already holds HIMEM.SYS and COMMAND.COM, so a
// start file naming them has nothing missing. Each test writes its own CONFIG.SYS and
// AUTOEXEC.BAT, runs the tool and compares exit code and screen rows.
class Cfgcheck : public ScenarioTest {
  protected:
    void SetUp() override {
        scratch.Write("DOS/HIMEM.SYS", "x");
        scratch.Write("COMMAND.COM", "x");
    }
    // The rows of the screen up to the last one written, trailing blanks cut.
    static std::vector<std::string> Rows(const RunResult& r) {
        std::vector<std::string> rows;
        for (const std::string& row : r.rows) rows.push_back(TrimRight(row));
        while (!rows.empty() && rows.back().empty()) rows.pop_back();
        return rows;
    }
    void MissingThree() {
        scratch.Write("CONFIG.SYS", "DEVICE=C:\\DOS\\HIMEM.SYS\r\nDEVICE=C:\\DOS\\GONE.SYS\r\nSHELL=C:\\COMMAND.COM /P\r\n");
        scratch.Write("AUTOEXEC.BAT", "@ECHO OFF\r\nLH C:\\MAUS\\MAUS\r\nC:\\DOS\\GONE.EXE\r\n");
    }
    // Other tests pick rows from here by index: 0 is the heading, 1 to 3 the findings, 5 the
    // closing warning. A row added or moved here shifts their expectations as well.
    const std::vector<std::string> threeListed = {
        "Prüfe C:\\CONFIG.SYS und C:\\AUTOEXEC.BAT:",
        "  CONFIG.SYS Zeile 2: C:\\DOS\\GONE.SYS fehlt.",
        "  AUTOEXEC.BAT Zeile 2: C:\\MAUS\\MAUS fehlt (.COM, .EXE, .BAT).",
        "  AUTOEXEC.BAT Zeile 3: C:\\DOS\\GONE.EXE fehlt.",
        " Es fehlen 3 Dateien.",
        "Mit diesen Startdateien startet der PC vielleicht nicht richtig.",
    };
};

TEST_F(Cfgcheck, ListsWhatIsMissingAndEndsWithOne) {
    MissingThree();
    const RunResult r = Run("cfgcheck", {"C:"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(Rows(r), threeListed);
    // Attr counts rows and columns from 1: row 2 is the first finding, row 5 the count, row 6 the
    // closing warning. Only the count differs in attribute.
    EXPECT_EQ(r.Attr(2, 3), 0x07);
    EXPECT_EQ(r.Attr(5, 2), 0x4F);
    EXPECT_EQ(r.Attr(6, 1), 0x07);

    // Leaves GONE.SYS as the one missing file, which needs the singular wording.
    scratch.Write("AUTOEXEC.BAT", "@ECHO OFF\r\n");
    EXPECT_EQ(Rows(Run("cfgcheck", {"C:"})),
              std::vector<std::string>({threeListed[0], threeListed[1], " Es fehlt 1 Datei.", threeListed[5]}));
}

TEST_F(Cfgcheck, EndsWithZeroWhenNothingIsMissing) {
    scratch.Write("CONFIG.SYS", "DEVICE=C:\\DOS\\HIMEM.SYS\r\nSHELL=C:\\COMMAND.COM /P\r\n");
    // DOSKEY has no path and this test puts no such file on the drive, yet it must not be
    // reported.
    scratch.Write("AUTOEXEC.BAT", "@ECHO OFF\r\nDOSKEY\r\n");
    RunResult r = Run("cfgcheck", {"C:"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(Rows(r), std::vector<std::string>({threeListed[0], "Alle genannten Dateien sind da."}));

    // DOS starts without either file.
    fs::remove(scratch / "CONFIG.SYS");
    fs::remove(scratch / "AUTOEXEC.BAT");
    r = Run("cfgcheck", {"C:"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(Rows(r), std::vector<std::string>({threeListed[0], "  C:\\CONFIG.SYS gibt es nicht: nichts zu prüfen.",
                                                 "  C:\\AUTOEXEC.BAT gibt es nicht: nichts zu prüfen.",
                                                 "Alle genannten Dateien sind da."}));
}

// An unreadable start file outweighs what is missing: the check is not whole.
TEST_F(Cfgcheck, EndsWithTwoWhenAStartFileCannotBeRead) {
    MissingThree();
    // CONFIG.SYS exists but opening it fails with error 5. GONE.SYS therefore goes unreported and
    // the count drops to 2, while AUTOEXEC.BAT is still checked.
    const RunResult r = Run("cfgcheck", {"--fail", "open:C:\\CONFIG.SYS:5", "C:"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(Rows(r), std::vector<std::string>({threeListed[0], "  C:\\CONFIG.SYS ist nicht lesbar (Fehler 5).",
                                                 threeListed[2], threeListed[3], " Es fehlen 2 Dateien.",
                                                 threeListed[5], " Die Startdateien sind nicht ganz geprüft."}));
    EXPECT_EQ(r.Attr(7, 2), 0x4F);
}

// Names without a drive are looked up under the target: \GONE.SYS becomes D:\GONE.SYS for d: and
// C:\SUB\GONE.SYS for C:\SUB.
TEST_F(Cfgcheck, TakesTheMenusTargetAndNothingElse) {
    support::TempDir other("tools_test");
    other.Write("CONFIG.SYS", "DEVICE=\\GONE.SYS\r\n");
    scratch.Write("SUB/CONFIG.SYS", "DEVICE=\\GONE.SYS\r\n");
    const std::string usage = "Aufruf: CFGCHECK [Laufwerk:] [/F]";
    struct Case {
        std::vector<std::string> words;
        int status;
        std::vector<std::string> rows;  // the first rows
    };
    // No parameter means C:, where no CONFIG.SYS was written, hence status 0. A well-formed but
    // absent drive gets its own message; a second target, a bare name, an unknown switch or a path
    // without a backslash after the colon gets the usage line.
    const Case cases[] = {
        {{}, 0, {threeListed[0], "  C:\\CONFIG.SYS gibt es nicht: nichts zu prüfen."}},
        {{"d:"}, 1, {"Prüfe D:\\CONFIG.SYS und D:\\AUTOEXEC.BAT:", "  CONFIG.SYS Zeile 1: D:\\GONE.SYS fehlt."}},
        {{"C:\\SUB"}, 1, {"Prüfe C:\\SUB\\CONFIG.SYS und C:\\SUB\\AUTOEXEC.BAT:",
                          "  CONFIG.SYS Zeile 1: C:\\SUB\\GONE.SYS fehlt."}},
        {{"Q:"}, 2, {"Laufwerk Q: gibt es nicht."}},
        {{"C:", "D:"}, 2, {usage}},
        {{"CONFIG"}, 2, {usage}},
        {{"C:", "/X"}, 2, {usage}},
        {{"C:DOS"}, 2, {usage}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--drive", "D=" + other.path};
        args.insert(args.end(), c.words.begin(), c.words.end());
        const RunResult r = Run("cfgcheck", args);
        const std::string words = c.words.empty() ? "(none)" : c.words[0];
        EXPECT_EQ(r.status, c.status) << words;
        std::vector<std::string> rows = Rows(r);
        // Compares only as many leading rows as the case lists. The minimum keeps output that is
        // too short from being padded with empty rows.
        rows.resize(std::min(rows.size(), c.rows.size()));
        EXPECT_EQ(rows, c.rows) << words;
    }
}

// MENU.BAT restarts only on 0: J says so; every other key, a break or a key
// typed before the question keeps the machine running.
TEST_F(Cfgcheck, SlashFAsksAndOnlyJRestarts) {
    MissingThree();
    struct Case {
        const char* script;
        int status;
    };
    const Case cases[] = {
        {"wait 300\ntextdump asked\nkey J\n", 0},
        {"wait 300\ntextdump asked\nkey j\n", 0},
        {"wait 300\ntextdump asked\nkey N\n", 1},
        {"wait 300\ntextdump asked\nkey Enter\n", 1},
        {"wait 300\ntextdump asked\nkey F1\n", 1},
        // An extended key whose second code is J's character code.
        {"wait 300\ntextdump asked\nkey 00:4A\n", 1},
        {"wait 300\ntextdump asked\nkey Ctrl+Break\n", 255},
        {"key J\nwait 300\ntextdump asked\nkey N\n", 1},
    };
    for (const Case& c : cases) {
        const RunResult r = Run("cfgcheck", {"/f", "c:"}, c.script);
        EXPECT_EQ(r.status, c.status) << c.script;
        EXPECT_GE(r.TimeOf("exit " + std::to_string(c.status)), 300) << c.script;
        std::vector<std::string> expected = threeListed;
        expected.push_back("");
        expected.push_back(" Trotzdem neu starten? (J/N)");
        EXPECT_EQ(Rows(Dump("asked")), expected) << c.script;
    }
    EXPECT_EQ(Run("cfgcheck", {"--fail", "open:C:\\AUTOEXEC.BAT:5", "C:", "/F"}, "wait 300\nkey J\n").status, 0);

    scratch.Write("CONFIG.SYS", "DEVICE=C:\\DOS\\HIMEM.SYS\r\n");
    scratch.Write("AUTOEXEC.BAT", "");
    const RunResult fine = Run("cfgcheck", {"--max-time", "5", "C:", "/F"});
    EXPECT_EQ(fine.status, 0);
    EXPECT_EQ(Rows(fine).back(), "Alle genannten Dateien sind da.");
}

// More than 65,535 of anything: the count, the summary and the exit code a
// batch file tests stay right, and so do line numbers.
TEST_F(Cfgcheck, CountsAndNumbersLinesPast65535) {
    const std::string gone = "DEVICE=C:\\DOS\\GONE.SYS\r\n";
    const std::string summary = threeListed[5];
    struct Case {
        const char* what;
        std::string config, autoexec;
        std::vector<std::string> words;
        int status;
        std::vector<std::string> lastRows;
    };
    const Case cases[] = {
        // MENU.BAT must not restart without asking.
        {"65,536 missing drivers", Times(65536, gone), "", {"C:", "/F"}, 1,
         {"  CONFIG.SYS Zeile 65536: C:\\DOS\\GONE.SYS fehlt.", " Es fehlen 65536 Dateien.", summary, "",
          " Trotzdem neu starten? (J/N)"}},
        {"65,536 over both files", Times(65535, gone), "\\GONE.EXE\r\n", {"C:"}, 1,
         {"  CONFIG.SYS Zeile 65535: C:\\DOS\\GONE.SYS fehlt.", "  AUTOEXEC.BAT Zeile 1: C:\\GONE.EXE fehlt.",
          " Es fehlen 65536 Dateien.", summary}},
        {"line 65,537", "", Times(65536, "REM\r\n") + "C:\\DOS\\GONE.EXE\r\n", {"C:"}, 1,
         {"Prüfe C:\\CONFIG.SYS und C:\\AUTOEXEC.BAT:", "  AUTOEXEC.BAT Zeile 65537: C:\\DOS\\GONE.EXE fehlt.",
          " Es fehlt 1 Datei.", summary}},
    };
    for (const Case& c : cases) {
        scratch.Write("CONFIG.SYS", c.config);
        scratch.Write("AUTOEXEC.BAT", c.autoexec);
        // The check of 65,536 lines takes a few virtual seconds; the key comes after.
        const RunResult r = Run("cfgcheck", c.words, "wait 10000\nkey N\n");
        EXPECT_EQ(r.status, c.status) << c.what;
        std::vector<std::string> rows = Rows(r);
        rows.erase(rows.begin(), rows.end() - std::min(rows.size(), c.lastRows.size()));
        EXPECT_EQ(rows, c.lastRows) << c.what;
    }
}

// A finding longer than a Text holds (a path of 250 characters and more)
// reaches the screen whole: the console wraps it at column 80, and the
// next line starts on a row of its own.
TEST_F(Cfgcheck, ALongLineWrapsAndKeepsItsEnd) {
    const std::string a238(238, 'A');
    const std::string longTarget = "C:\\" + std::string(110, 'B');
    scratch.Write("SUB/CONFIG.SYS", "DEVICE=" + std::string(239, 'A') + "\\GONE.SYS\r\n");
    fs::create_directories(scratch / "BBBBBBBB");
    struct Case {
        const char* what;
        std::string autoexec, target;
        int status;
        std::vector<std::string> lines;  // what the console was given, line by line
    };
    const Case cases[] = {
        {"250 characters", "C:\\" + a238 + "\\GONE.EXE\r\n", "C:", 1,
         {threeListed[0], "  AUTOEXEC.BAT Zeile 1: C:\\" + a238 + "\\GONE.EXE fehlt.", " Es fehlt 1 Datei.",
          threeListed[5]}},
        {"250 without extension", "C:\\" + a238 + "\\GONEGONE\r\n", "C:", 1,
         {threeListed[0], "  AUTOEXEC.BAT Zeile 1: C:\\" + a238 + "\\GONEGONE fehlt (.COM, .EXE, .BAT).",
          " Es fehlt 1 Datei.", threeListed[5]}},
        {"not tested", "E:\\" + a238 + "\\GONE.EXE\r\n", "C:", 0,
         {threeListed[0],
          "  AUTOEXEC.BAT Zeile 1: E:\\" + a238 + "\\GONE.EXE nicht geprüft: Laufwerk E: gibt es jetzt nicht.",
          "Alle genannten Dateien sind da."}},
        // 255 characters from a name of the target's root.
        {"a full Text", "", "C:\\SUB", 1,
         {"Prüfe C:\\SUB\\CONFIG.SYS und C:\\SUB\\AUTOEXEC.BAT:",
          "  CONFIG.SYS Zeile 1: C:\\SUB\\" + std::string(239, 'A') + "\\GONE.SYS fehlt.",
          "  C:\\SUB\\AUTOEXEC.BAT gibt es nicht: nichts zu prüfen.", " Es fehlt 1 Datei.", threeListed[5]}},
        {"a long target", "", longTarget, 0,
         {"Prüfe " + longTarget + "\\CONFIG.SYS und " + longTarget + "\\AUTOEXEC.BAT:",
          "  " + longTarget + "\\CONFIG.SYS gibt es nicht: nichts zu prüfen.",
          "  " + longTarget + "\\AUTOEXEC.BAT gibt es nicht: nichts zu prüfen.", "Alle genannten Dateien sind da."}},
    };
    for (const Case& c : cases) {
        scratch.Write("CONFIG.SYS", "");
        scratch.Write("AUTOEXEC.BAT", c.autoexec);
        const RunResult r = Run("cfgcheck", {c.target});
        EXPECT_EQ(r.status, c.status) << c.what;
        std::string expected, shown;
        // No line here fills whole rows, which would leave an empty row.
        for (const std::string& line : c.lines) expected += line + std::string((80 - Utf8Length(line) % 80) % 80, ' ');
        for (const std::string& row : r.rows) shown += row;
        EXPECT_EQ(TrimRight(shown), TrimRight(expected)) << c.what;
    }
}

}  // namespace
