// The configuration switch: the question, the byte-for-byte copy, the
// report, the target drive, and failures that must leave both old start files
// whole and no temporary file behind.
#include <gtest/gtest.h>


#include "scenario.h"

using namespace menutest;

namespace {

// Selects slot (a digit key), answers the question with J and closes the
// report with Enter.
std::string SwitchTo(const std::string& digit) {
    return AtMainLoop() + "key " + digit + "\n" + Settle() + "key Enter\n" + Settle() + "key J\n" + Settle() +
           "wait 1000\nkey Enter\n" + Settle() + "wait 1000\n";
}

const std::vector<std::string> kRootAfterCopy = {"AUTOEXEC.BAT", "CONFIG.SYS", "MENU"};

struct CopyCase {
    const char* name;
    std::string source;
};
void PrintTo(const CopyCase& c, std::ostream* os) { *os << c.name; }

// What a copy by text lines would change: line ends of every kind, lines over
// 255 characters, a Ctrl-Z, a last line without an end.
const CopyCase kCopies[] = {
    {"CrLfLines", "ECHO 1\r\nECHO 2\r\n"},
    {"CarriageReturnAlone", "A\rB\r"},
    {"LineFeedsAlone", "ECHO A\nECHO B\n" + std::string(700, 'x') + "\n"},
    {"LineFeedAfterLineEnd", "A\r\n\nB\r\n"},
    {"LongLine", std::string(300, 'x') + "\r\nNEXT\r\n"},
    {"CtrlZAndWhatFollows", "A\r\n\x1A" "B\r\n"},
    {"EmptySource", ""},
    {"LastLineWithoutEnd", "A\r\nB"},
    {"LongerThanOneBuffer", std::string(2000, 'y') + "\r\n" + std::string(700, 'z')},
};

class MenuCopy : public ::testing::TestWithParam<CopyCase> {};

TEST_P(MenuCopy, ArrivesByteForByte) {
    MenuSetup s;
    s.maxTime = 10;
    s.Write("MENU/AUTOEXEC.004", GetParam().source);
    RunResult r = s.Run(SwitchTo("4"), "exit.png");
    EXPECT_EQ(r.status, 124);
    EXPECT_EQ(s.Read("AUTOEXEC.BAT"), GetParam().source);
    EXPECT_EQ(s.Read("CONFIG.SYS"), "FILES=004\r\n");
    EXPECT_EQ(s.List("."), kRootAfterCopy);
    EXPECT_EQ(s.Read("MENU/AUTOEXEC.004"), GetParam().source);
}

INSTANTIATE_TEST_SUITE_P(Bytes, MenuCopy, ::testing::ValuesIn(kCopies),
                         [](const auto& info) { return std::string(info.param.name); });

// The report stays open on other keys, closes on Enter or Esc, and command
// button 1 stays pressed for a moment after it closes.
TEST(MenuSwitch, ReportAndButtonTiming) {
    MenuSetup s;
    s.maxTime = 10;
    RunResult r = s.Run(AtMainLoop() + "key 2\n" + Settle() + "key Enter\n" + Settle() + "screenshot question.png\n" +
                            "key J\n" + Settle() + "key x\n" + Settle() + "key F5\n" + Settle() +
                            "screenshot report.png\nkey Esc\nwait 250\nscreenshot closing.png\nwait 1500\n",
                        "exit.png");
    EXPECT_EQ(r.status, 124);
    EXPECT_TRUE(DialogOpen(s.Shot("question.png")));
    EXPECT_TRUE(ButtonPressed(s.Shot("question.png"), 1));
    EXPECT_TRUE(DialogOpen(s.Shot("report.png")));
    Picture closing = s.Shot("closing.png");
    EXPECT_FALSE(DialogOpen(closing));
    EXPECT_TRUE(ButtonPressed(closing, 1));
    Picture after = s.Shot("exit.png");
    EXPECT_FALSE(ButtonPressed(after, 1));
    EXPECT_EQ(SelectedEntry(after), 2);
    EXPECT_EQ(s.Read("AUTOEXEC.BAT"), "REM A 002\r\n");
    EXPECT_EQ(s.Read("CONFIG.SYS"), "FILES=002\r\n");
}

// "Nein" copies nothing.
TEST(MenuSwitch, NoLeavesTheStartFiles) {
    for (const char* answer : {"N", "Esc", "Space"}) {
        SCOPED_TRACE(answer);
        MenuSetup s;
        s.maxTime = 6;
        RunResult r = s.Run(AtMainLoop() + "key 3\n" + Settle() + "key Enter\n" + Settle() + "key " + answer + "\n" +
                                Settle(),
                            "exit.png");
        EXPECT_EQ(r.status, 124);
        EXPECT_FALSE(DialogOpen(s.Shot("exit.png")));
        EXPECT_FALSE(ButtonPressed(s.Shot("exit.png"), 1));
        EXPECT_EQ(s.Read("AUTOEXEC.BAT"), "REM OLD\r\n");
        EXPECT_EQ(s.Read("CONFIG.SYS"), "FILES=1\r\n");
    }
}

struct TargetCase {
    const char* name;
    void (*prepare)(MenuSetup&);
    const char* autoexec;  // where the copy lands, relative to the drive root
    const char* config;
};
void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }

const TargetCase kTargets[] = {
    {"ReadOnlyBeforeStart",
     [](MenuSetup& s) { s.extraOptions = {"--attrib", "C:\\AUTOEXEC.BAT=R", "--attrib", "C:\\CONFIG.SYS=RHS"}; },
     "AUTOEXEC.BAT", "CONFIG.SYS"},
    {"NoStartFilesYet",
     [](MenuSetup& s) {
         s.Remove("AUTOEXEC.BAT");
         s.Remove("CONFIG.SYS");
     },
     "AUTOEXEC.BAT", "CONFIG.SYS"},
    // A temporary left by an interrupted run, even read-only, is reused.
    {"ReadOnlyLeftoverTemporary",
     [](MenuSetup& s) {
         s.Write("MIRSANT1.TMP", "HALF");
         s.extraOptions = {"--attrib", "C:\\MIRSANT1.TMP=R"};
     },
     "AUTOEXEC.BAT", "CONFIG.SYS"},
    {"DirectoryParameterUpperCased",
     [](MenuSetup& s) {
         s.Write("BOOT/README", "x");
         s.commandLine = "c:\\boot";
     },
     "BOOT/AUTOEXEC.BAT", "BOOT/CONFIG.SYS"},
    {"ProgramInTheRoot",
     [](MenuSetup& s) {
         for (const auto& name : s.List("MENU")) std::filesystem::rename(s.menuDir / name, s.root / name);
         s.Remove("MENU");
         s.programPath = "C:\\MIRSANT.EXE";
     },
     "AUTOEXEC.BAT", "CONFIG.SYS"},
};

class MenuTarget : public ::testing::TestWithParam<TargetCase> {};

TEST_P(MenuTarget, CopiesIntoPlace) {
    MenuSetup s;
    s.maxTime = 10;
    GetParam().prepare(s);
    RunResult r = s.Run(SwitchTo("6"));
    EXPECT_EQ(r.status, 124);
    EXPECT_EQ(s.Read(GetParam().autoexec), "REM A 006\r\n");
    EXPECT_EQ(s.Read(GetParam().config), "FILES=006\r\n");
    const std::filesystem::path dir = std::filesystem::path(GetParam().autoexec).parent_path();
    for (const auto& name : s.List(dir.empty() ? "." : dir)) {
        EXPECT_EQ(name.find(".TMP"), std::string::npos) << name;
        EXPECT_EQ(name.find(".OLD"), std::string::npos) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, MenuTarget, ::testing::ValuesIn(kTargets),
                         [](const auto& info) { return std::string(info.param.name); });

// The report cuts each path to 38 characters (a longer one would run into the
// dialog frame); the copy itself uses the full path.
TEST(MenuSwitch, LongPathsCutInTheReport) {
    MenuSetup s;
    s.maxTime = 10;
    const std::filesystem::path deep = s.root / "LONGDIR1" / "LONGDIR2" / "LONGDIR3";
    std::filesystem::create_directories(deep);
    std::filesystem::rename(s.menuDir, deep / "MENU");
    s.programPath = "C:\\LONGDIR1\\LONGDIR2\\LONGDIR3\\MENU\\MIRSANT.EXE";  // AUTOEXEC.004: 47 characters
    RunResult r = s.Run(AtMainLoop() + "key 4\n" + Settle() + "key Enter\n" + Settle() + "key J\n" + Settle() +
                        "screenshot report.png\nkey Enter\n" + Settle() + "wait 1000\n");
    EXPECT_EQ(r.status, 124);
    Picture p = s.Shot("report.png");
    EXPECT_TRUE(TextInRow(p, 180, 170 + 37 * 8, 170 + 38 * 8 - 1));  // character 38
    EXPECT_FALSE(TextInRow(p, 180, 170 + 38 * 8, 476));              // no character 39
    EXPECT_TRUE(TextInRow(p, 230, 170 + 37 * 8, 170 + 38 * 8 - 1));
    EXPECT_FALSE(TextInRow(p, 230, 170 + 38 * 8, 476));
    EXPECT_EQ(s.Read("AUTOEXEC.BAT"), "REM A 004\r\n");
    EXPECT_EQ(s.Read("CONFIG.SYS"), "FILES=004\r\n");
}

// The target may be another drive: a: becomes A:.
TEST(MenuSwitch, OtherDriveAsTarget) {
    MenuSetup s;
    s.maxTime = 10;
    const auto driveA = s.work.parent_path() / "A";
    std::filesystem::create_directories(driveA);
    s.extraOptions = {"--drive", "A=" + driveA.string()};
    s.commandLine = "a:";
    RunResult r = s.Run(SwitchTo("0"));
    EXPECT_EQ(r.status, 124);
    EXPECT_EQ(s.Read("AUTOEXEC.BAT"), "REM OLD\r\n");
    EXPECT_EQ(support::ReadFile(driveA / "AUTOEXEC.BAT"), "REM A 010\r\n");
}

// The start-up check goes AUTOEXEC.001, CONFIG.001, AUTOEXEC.002 ... and
// makes each file it finds writable before it looks at the next; the first
// missing one ends the start, and those after it keep their attributes.
TEST(MenuSwitch, StartUpCheckClearsInOrderUntilTheFirstMissing) {
    MenuSetup s;
    s.maxTime = 10;
    const char* const readOnly[] = {"MENU/AUTOEXEC.003", "MENU/CONFIG.003", "MENU/AUTOEXEC.004", "MENU/AUTOEXEC.005"};
    for (const char* name : readOnly)
        std::filesystem::permissions(s.root / name, std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::remove);
    s.Remove("MENU/CONFIG.004");
    RunResult r = s.Run("");
    EXPECT_EQ(r.status, 97);
    ASSERT_GE(r.TextRows().size(), 4u);
    EXPECT_EQ(r.TextRows()[3], "Problem mit der Datei: C:\\MENU\\CONFIG.004");
    auto writable = [&](const char* name) {
        return (std::filesystem::status(s.root / name).permissions() & std::filesystem::perms::owner_write) !=
               std::filesystem::perms::none;
    };
    EXPECT_TRUE(writable("MENU/AUTOEXEC.003"));
    EXPECT_TRUE(writable("MENU/CONFIG.003"));
    EXPECT_TRUE(writable("MENU/AUTOEXEC.004"));
    EXPECT_FALSE(writable("MENU/AUTOEXEC.005"));
}

struct FailureCase {
    const char* name;
    void (*prepare)(MenuSetup&);
    int status;
    int pairsShown;  // pairs the report names when the stop comes
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

const FailureCase kFailures[] = {
    // A directory counts as present at start-up and fails when copied.
    {"AutoexecSourceIsADirectory",
     [](MenuSetup& s) {
         s.Remove("MENU/AUTOEXEC.007");
         s.Write("MENU/AUTOEXEC.007/X", "x");
     },
     5, 1},
    // The first pair is already written when the second fails.
    {"ConfigSourceIsADirectory",
     [](MenuSetup& s) {
         s.Remove("MENU/CONFIG.007");
         s.Write("MENU/CONFIG.007/X", "x");
     },
     5, 2},
    // The old AUTOEXEC.BAT could be replaced, but CONFIG.SYS cannot: neither is.
    {"ConfigDestinationIsADirectory",
     [](MenuSetup& s) {
         s.Remove("CONFIG.SYS");
         s.Write("CONFIG.SYS/X", "x");
     },
     5, 2},
    // Refusals injected into DOS at each later stage of the replacement.
    {"SecondSourceReadFails",
     [](MenuSetup& s) { s.extraOptions = {"--fail", "read:C:\\MENU\\CONFIG.007:5:3"}; }, 5, 2},
    {"SecondTemporaryWriteFails",
     [](MenuSetup& s) { s.extraOptions = {"--fail", "write:C:\\MIRSANT2.TMP:5:4"}; }, 5, 2},
    {"OldConfigWillNotStepAside",
     [](MenuSetup& s) { s.extraOptions = {"--fail", "rename:C:\\CONFIG.SYS:5"}; }, 5, 2},
    {"NewConfigWillNotTakeItsName",
     [](MenuSetup& s) { s.extraOptions = {"--fail", "rename:C:\\MIRSANT2.TMP:5"}; }, 5, 2},
    {"DiskFull",
     [](MenuSetup& s) {
         s.Write("MENU/AUTOEXEC.007", std::string(100, 'L') + "\r\n");
         s.extraOptions = {"--disk-free", "C=50"};
     },
     101, 1},
};

class MenuSwitchFailure : public ::testing::TestWithParam<FailureCase> {};

// A failed copy ends in the run-time error stop, still in graphics, with both
// old start files as they were and no temporary file left.
TEST_P(MenuSwitchFailure, LeavesTheOldStartFilesWhole) {
    MenuSetup s;
    s.maxTime = 10;
    GetParam().prepare(s);
    const std::string oldAutoexec = s.Exists("AUTOEXEC.BAT") ? s.Read("AUTOEXEC.BAT") : "";
    RunResult r = s.Run(AtMainLoop() + "screenshot main.png\n" + "key 7\n" + Settle() + "key Enter\n" + Settle() +
                            "key J\n" + Settle() + "wait 1000\n",
                        "exit.png");
    EXPECT_EQ(r.status, GetParam().status);
    EXPECT_EQ(SelectedEntry(s.Shot("main.png")), 1);
    EXPECT_EQ(s.Read("AUTOEXEC.BAT"), oldAutoexec);
    if (std::filesystem::is_regular_file(s.root / "CONFIG.SYS")) EXPECT_EQ(s.Read("CONFIG.SYS"), "FILES=1\r\n");
    for (const auto& name : s.List(".")) {
        EXPECT_EQ(name.find(".TMP"), std::string::npos) << name;
        EXPECT_EQ(name.find(".OLD"), std::string::npos) << name;
    }
    // The stop leaves the screen as it is: the report is still shown, naming
    // each pair before it is copied.
    Picture report = s.Shot("exit.png");
    EXPECT_TRUE(DialogOpen(report));
    EXPECT_TRUE(TextInRow(report, 180, 170, 300));
    EXPECT_TRUE(TextInRow(report, 200, 170, 300));
    EXPECT_EQ(TextInRow(report, 230, 170, 300), GetParam().pairsShown == 2);
    EXPECT_EQ(TextInRow(report, 250, 170, 300), GetParam().pairsShown == 2);
    EXPECT_EQ(r.log.find("video-mode 3\n", r.log.find("video-mode 12")), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Faults, MenuSwitchFailure, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
