// The start-file check over a table of start files, on a drive C: holding a
// few drivers and programs and a drive D: with one more (E: is not there).
// Each row is a whole file and the findings it must give: "line path", with
// " (.COM .EXE .BAT)" for a program named without extension and " untested
// N" for a name whose drive could not be searched. A row of no findings
// names only what is there or what the check cannot be sure of.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/host/machine.h"
#include "tests/support/files.h"
#include "tools/cfgcheck/start_check.h"

namespace {

namespace fs = std::filesystem;
using Findings = std::vector<std::string>;

Findings found;

void Collect(const StartFinding& f) {
    std::string s = std::to_string(f.line) + " " + std::string(f.path.ch, f.path.len);
    if (f.anyExtension) s += " (.COM .EXE .BAT)";
    if (f.error) s += " untested " + std::to_string(f.error);
    found.push_back(s);
}

Text Dos(const std::string& s) {
    Text t;
    TextSet(t, s.c_str());
    return t;
}

struct Row {
    std::string content;
    Findings expected;
};

class StartCheck : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* f : {"DOS/HIMEM.SYS", "DOS/EMM386.EXE", "DOS/SETVER.EXE", "DOS/SHARE.EXE", "DOS/DOSKEY.COM",
                              "DOS/HIDDEN.SYS", "COMMAND.COM", "MAUS/MAUS.COM", "NETZ/START.BAT", "SUB/DOS/X.SYS"})
            c.Write(f, "x");
        fs::create_directories(c / "DOS/ADIR.SYS");
        d.Write("TREIBER/CDROM.SYS", "x");
    }

    void Start(std::vector<std::string> extra = {}) {
        std::vector<std::string> options = {"--drive", "C=" + c.path, "--drive", "D=" + d.path,
                                            "--attrib", "C:\\DOS\\HIDDEN.SYS=H"};
        options.insert(options.end(), extra.begin(), extra.end());
        std::string error;
        ASSERT_TRUE(host::StartForTest(options, error)) << error;
    }

    // The findings for content as the start file of target, which is the
    // directory dir of C:; the check's own result must be 0.
    Findings Check(StartFile file, const std::string& content, const std::string& target = "C:",
                   const std::string& dir = "") {
        c.Write(dir + (file == StartConfigSys ? "CONFIG.SYS" : "AUTOEXEC.BAT"), content);
        found.clear();
        EXPECT_EQ(CheckStartFile(Dos(target), file, Collect), 0);
        return found;
    }

    void CheckTable(StartFile file, const std::vector<Row>& rows) {
        Start();
        for (const Row& row : rows) EXPECT_EQ(Check(file, row.content), row.expected) << "file: " << row.content;
    }

    support::TempDir c{"cfgcheck"}, d{"cfgcheck"};
};

const std::string longTail(300, 'A');

// More IF EXIST lines than the check keeps.
const std::string manyTests = [] {
    std::string s;
    for (int i = 0; i < 30; ++i) s += "IF EXIST C:\\T" + std::to_string(i) + ".EXE ECHO\r\n";
    return s;
}();

TEST_F(StartCheck, ConfigSysNamesEveryDriverAndShell) {
    CheckTable(StartConfigSys, {
        // Each directive, with what follows the file left alone.
        {"DEVICE=C:\\DOS\\HIMEM.SYS\r\nDEVICE=C:\\DOS\\GONE.SYS\r\n", {"2 C:\\DOS\\GONE.SYS"}},
        {"DEVICE=C:\\DOS\\EMM386.EXE NOEMS I=D000-DFFF\r\n", {}},
        {"DEVICEHIGH=C:\\NETZ\\KARTE.SYS /IO:300\r\n", {"1 C:\\NETZ\\KARTE.SYS"}},
        {"INSTALL=C:\\DOS\\SHARE.EXE /L:20\r\nINSTALL=C:\\DOS\\FASTOPEN.EXE C:=50\r\n", {"2 C:\\DOS\\FASTOPEN.EXE"}},
        {"INSTALLHIGH=C:\\DOS\\GONE.EXE\r\n", {"1 C:\\DOS\\GONE.EXE"}},
        {"SHELL=C:\\COMMAND.COM C:\\ /E:512 /P\r\n", {}},
        {"SHELL=C:\\DOS\\COMMAND.COM C:\\DOS /P\r\n", {"1 C:\\DOS\\COMMAND.COM"}},
        {"SHELLHIGH=C:\\GONE.COM /P\r\n", {"1 C:\\GONE.COM"}},
        // DEVICEHIGH's options before the file, on either side of the "=".
        {"DEVICEHIGH /L:1,12048 =C:\\DOS\\SETVER.EXE\r\n", {}},
        {"DEVICEHIGH /L:1,12048 =C:\\DOS\\GONE.EXE\r\n", {"1 C:\\DOS\\GONE.EXE"}},
        {"DEVICEHIGH=/L:2,9000;1,200 /S C:\\DOS\\GONE.SYS\r\n", {"1 C:\\DOS\\GONE.SYS"}},
        {"DEVICEHIGH SIZE=1F0 C:\\DOS\\GONE.SYS\r\n", {"1 C:\\DOS\\GONE.SYS"}},
        {"devicehigh size = 1f0 c:\\dos\\himem.sys\r\n", {}},
        // Comments, blank lines, case, tabs, the questions of FreeDOS and
        // MS-DOS 6.
        {"REM DEVICE=C:\\GONE.SYS\r\nrem device=c:\\gone.sys\r\n; DEVICE=C:\\GONE.SYS\r\n", {}},
        {"\r\n\r\n   \r\n\tDEVICE=C:\\GONE.SYS\r\n", {"4 C:\\GONE.SYS"}},
        {"device=c:\\dos\\himem.sys\r\ndevice=c:\\dos\\gone.sys\r\n", {"2 c:\\dos\\gone.sys"}},
        {"\tDEVICE\t=\tC:\\GONE.SYS\tX\r\n", {"1 C:\\GONE.SYS"}},
        {"DEVICE?=C:\\A.SYS\r\n?DEVICE=C:\\B.SYS\r\n1?DEVICE=C:\\C.SYS\r\n!SHELL=C:\\D.COM\r\n12?INSTALL=C:\\E.EXE\r\n",
         {"1 C:\\A.SYS", "2 C:\\B.SYS", "3 C:\\C.SYS", "4 C:\\D.COM", "5 C:\\E.EXE"}},
        // A menu file: every block counts, whichever the user will pick.
        {"[MENU]\r\nMENUITEM=NORMAL\r\nMENUITEM=NETZ\r\n[COMMON]\r\nDEVICE=C:\\DOS\\HIMEM.SYS\r\n[NORMAL]\r\n"
         "DEVICE=C:\\DOS\\GONE.SYS\r\n[NETZ]\r\nINCLUDE=NORMAL\r\nDEVICEHIGH=D:\\TREIBER\\GONE.SYS\r\n",
         {"7 C:\\DOS\\GONE.SYS", "10 D:\\TREIBER\\GONE.SYS"}},
        // Without a drive or a path: the root of the boot drive.
        {"DEVICE=HIMEM.SYS\r\nSHELL=COMMAND.COM /P\r\nDEVICE=DOS\\HIMEM.SYS\r\n", {"1 C:\\HIMEM.SYS"}},
        {"DEVICE=\\DOS\\GONE.SYS\r\nDEVICE=C:GONE.SYS\r\n", {"1 C:\\DOS\\GONE.SYS", "2 C:\\GONE.SYS"}},
        // Other drives, one of them not there now.
        {"DEVICE=D:\\TREIBER\\CDROM.SYS\r\nDEVICE=D:\\TREIBER\\GONE.SYS\r\nDEVICE=E:\\CD.SYS\r\n",
         {"2 D:\\TREIBER\\GONE.SYS", "3 E:\\CD.SYS untested 3"}},
        // A directory is no driver; a hidden driver loads.
        {"DEVICE=C:\\DOS\\ADIR.SYS\r\nDEVICE=C:\\NODIR\\X.SYS\r\nDEVICE=C:\\DOS\\HIDDEN.SYS\r\n",
         {"1 C:\\DOS\\ADIR.SYS", "2 C:\\NODIR\\X.SYS"}},
        // Names DOS could read otherwise, and lines that are no directive.
        {"DEVICE=C:\\DOS\\*.SYS\r\nDEVICE=%D%\\A.SYS\r\nDEVICE=C:\\A.SYS,5\r\nDEVICE=\"C:\\A.SYS\"\r\n"
         "DEVICE C:\\A.SYS\r\nDEVICE==C:\\A.SYS\r\nDEVICE=C:/A.SYS\r\nDEVICE=\r\nDEVICES=C:\\A.SYS\r\n"
         "DEVICE=\\\\SERVER\\A.SYS\r\nDEVICE=C:\\\r\nCOUNTRY=049,437,C:\\A.SYS\r\nDEVICE=C:\\A:B.SYS\r\n",
         {}},
        // Long lines keep the next line; a name cut off with its line is
        // not taken.
        {"DEVICE=C:\\GONE.SYS " + longTail + "\r\nDEVICE=C:\\GONE2.SYS\r\n", {"1 C:\\GONE.SYS", "2 C:\\GONE2.SYS"}},
        {"DEVICE=C:\\" + longTail + ".SYS\r\nDEVICE=C:\\GONE2.SYS\r\n", {"2 C:\\GONE2.SYS"}},
        // Ctrl-Z ends the file, also within a line.
        {"DEVICE=C:\\GONE.SYS\r\n\x1A\r\nDEVICE=C:\\GONE2.SYS\r\n", {"1 C:\\GONE.SYS"}},
        {"DEVICE=C:\\GONE.SYS\x1A" "DEVICE=C:\\GONE2.SYS\r\n", {"1 C:\\GONE.SYS"}},
        // Line feeds alone and carriage returns alone end lines; a last
        // line needs no line end.
        {"DEVICE=C:\\DOS\\HIMEM.SYS\nDEVICE=C:\\GONE.SYS\nSHELL=C:\\GONE.COM\n", {"2 C:\\GONE.SYS", "3 C:\\GONE.COM"}},
        {"FILES=30\rDEVICE=C:\\GONE.SYS\r\n\nDEVICE=C:\\GONE2.SYS", {"2 C:\\GONE.SYS", "4 C:\\GONE2.SYS"}},
    });
}

TEST_F(StartCheck, AutoexecBatNamesProgramsByTheirPathOnly) {
    CheckTable(StartAutoexecBat, {
        // A full path, with and without extension.
        {"C:\\MAUS\\MAUS.COM /Q\r\nC:\\MAUS\\GONE.COM\r\n", {"2 C:\\MAUS\\GONE.COM"}},
        {"C:\\DOS\\DOSKEY\r\nC:\\DOS\\SETVER\r\nC:\\NETZ\\START\r\nC:\\DOS\\GONE\r\n",
         {"4 C:\\DOS\\GONE (.COM .EXE .BAT)"}},
        // After @, LH and LOADHIGH with their options, CALL; in any case.
        {"@C:\\A.EXE\r\nLH C:\\B.COM\r\nLOADHIGH C:\\C.COM\r\nlh /L:1,12345 /S c:\\d.com\r\nLH/L:2 C:\\E.COM\r\n"
         "CALL C:\\F.BAT\r\n@CALL C:\\G\r\n@ lh c:\\dos\\doskey\r\n",
         {"1 C:\\A.EXE", "2 C:\\B.COM", "3 C:\\C.COM", "4 c:\\d.com", "5 C:\\E.COM", "6 C:\\F.BAT",
          "7 C:\\G (.COM .EXE .BAT)"}},
        // From the root of the current drive.
        {"\\DOS\\GONE.EXE\r\n\\DOS\\SHARE.EXE\r\n", {"1 C:\\DOS\\GONE.EXE"}},
        // The command word ends at a switch, a separator, a redirection.
        {"C:\\GONE.EXE>NUL\r\nC:\\DOS\\DOSKEY.COM/INSERT\r\nC:\\GONE2.EXE,X\r\n", {"1 C:\\GONE.EXE", "3 C:\\GONE2.EXE"}},
        // Names found through PATH or the current directory, internal
        // commands, labels, variables: nothing the check can be sure of.
        {"GONE.EXE\r\nDOS\\GONE.EXE\r\nC:GONE.EXE\r\nREM C:\\GONE.EXE\r\nECHO C:\\GONE.EXE\r\n:C:\\GONE\r\n"
         "CD\\GONE\r\nSET X=C:\\GONE.EXE\r\nPATH C:\\GONE\r\n%X%\\GONE.EXE\r\nC:\\GONE.\r\n"
         "IF ERRORLEVEL 1 C:\\GONE.EXE\r\nFOR %%A IN (1) DO C:\\GONE.EXE\r\n\"C:\\GONE.EXE\"\r\nC:\\DOS\\*.EXE\r\n",
         {}},
        // After a change to another drive a name from the root may mean
        // either drive; full paths still count.
        {"\\GONE.EXE\r\nC:\r\n\\GONE2.EXE\r\nD:\r\n\\GONE3.EXE\r\nC:\r\n\\GONE4.EXE\r\nD:\\GONE5.EXE\r\n",
         {"1 C:\\GONE.EXE", "3 C:\\GONE2.EXE", "8 D:\\GONE5.EXE"}},
        {"E:\\TOOLS\\RAM.EXE\r\n", {"1 E:\\TOOLS\\RAM.EXE untested 3"}},
        // A program the file itself tests for, before or after, by name or
        // by its directory ("DIR\NUL", wild cards).
        {"IF NOT EXIST C:\\NETZ\\GONE.EXE GOTO X\r\nC:\\NETZ\\GONE.EXE\r\n:X\r\n", {}},
        {"C:\\GONE.EXE\r\nif exist c:\\gone.exe echo da\r\n", {}},
        {"IF EXIST C:\\DOS\\GONE.EXE C:\\DOS\\GONE\r\nC:\\DOS\\GONE\r\n", {}},
        {"IF NOT EXIST C:\\SPIEL\\NUL GOTO E\r\nC:\\SPIEL\\A.EXE\r\nC:\\SPIEL\\SUB\\B.EXE\r\n:E\r\n", {}},
        {"IF EXIST C:\\SPIEL\\*.* C:\\SPIEL\\A.EXE\r\nC:\\SPIEL\\A.EXE\r\n", {}},
        {"IF EXIST C:\\OTHER.EXE GOTO A\r\nC:\\GONE.EXE\r\nIF EXIST C:\\GONE\\NUL GOTO A\r\nC:\\GONEX.EXE\r\n",
         {"2 C:\\GONE.EXE", "4 C:\\GONEX.EXE"}},
        // More tests than the check keeps: any program may be one of them.
        {manyTests + "C:\\GONE.EXE\r\n", {}},
        // Line ends, long lines, Ctrl-Z as in CONFIG.SYS.
        {"@ECHO OFF\nC:\\GONE.EXE\n", {"2 C:\\GONE.EXE"}},
        {"ECHO " + longTail + "\r\nC:\\GONE.EXE\r\n", {"2 C:\\GONE.EXE"}},
        {"C:\\" + longTail + ".EXE\r\n", {}},
        {"C:\\GONE.EXE\r\n\x1A" "C:\\GONE2.EXE\r\n", {"1 C:\\GONE.EXE"}},
    });
}

// The target may be a directory standing for the boot drive's root.
TEST_F(StartCheck, NamesWithoutADriveAreOnTheTarget) {
    Start();
    EXPECT_EQ(Check(StartConfigSys, "DEVICE=\\DOS\\X.SYS\r\nDEVICE=DOS\\GONE.SYS\r\nDEVICE=C:\\DOS\\X.SYS\r\n", "C:\\SUB",
                    "SUB/"),
              Findings({"2 C:\\SUB\\DOS\\GONE.SYS", "3 C:\\DOS\\X.SYS"}));
    EXPECT_EQ(Check(StartAutoexecBat, "\\DOS\\X.SYS\r\n\\DOS\\GONE.EXE\r\n", "C:\\SUB\\", "SUB/"),
              Findings({"2 C:\\SUB\\DOS\\GONE.EXE"}));
}

// A start file that is not there or cannot be read comes back as its error;
// the lines before a failed read (of the second block) have been checked,
// and a read that failed gave nothing.
TEST_F(StartCheck, UnreadableFilesComeBackAsTheirError) {
    Start({"--fail", "open:C:\\AUTOEXEC.BAT:5", "--fail", "read:C:\\CONFIG.SYS:30:512"});
    std::string config = "DEVICE=C:\\GONE.SYS\r\n";
    while (config.size() < 500) config += "REM ...\r\n";
    c.Write("CONFIG.SYS", config + "DEVICE=C:\\GONE2.SYS\r\nDEVICE=C:\\GONE3.SYS\r\n");
    c.Write("AUTOEXEC.BAT", "C:\\GONE.EXE\r\n");
    found.clear();
    EXPECT_EQ(CheckStartFile(Dos("C:"), StartConfigSys, Collect), 30);
    EXPECT_EQ(found, Findings({"1 C:\\GONE.SYS"}));
    found.clear();
    EXPECT_EQ(CheckStartFile(Dos("C:"), StartAutoexecBat, Collect), 5);
    EXPECT_EQ(CheckStartFile(Dos("D:"), StartConfigSys, Collect), 2);
    EXPECT_EQ(CheckStartFile(Dos("C:\\NODIR"), StartConfigSys, Collect), 3);
    EXPECT_EQ(found, Findings());
}

TEST_F(StartCheck, DrivesAreThereWhenDosKnowsThem) {
    Start();
    EXPECT_EQ(DriveError('C'), 0);
    EXPECT_EQ(DriveError('d'), 0);
    EXPECT_EQ(DriveError('E'), 3);
}

}  // namespace
