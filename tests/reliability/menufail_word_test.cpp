// After a failed menu, MENUFAIL says what became of the start files, and
// what it says is what the disk holds. The menu leaves its word in the
// BIOS's inter-application area, which --ica carries from run to run as
// memory does from program to program on a PC. Each case fails the menu
// one way (a fault, a break, a cut switch met at the next start), runs
// MENUFAIL with the exit code, and compares its lines with the target.
#include <gtest/gtest.h>

#include "harness.h"
#include "tests/support/host_run.h"

using namespace rel;

namespace {

// What the target holds afterwards: the pair it held before the failing run
// (0), slot n's pair, or the old pair aside as MIRSANT1.OLD and MIRSANT2.OLD.
enum { OldPair = 0, Aside = -1 };

const std::vector<std::string> kUnchanged = {" AUTOEXEC.BAT und CONFIG.SYS sind dabei nicht verändert worden."};
std::vector<std::string> Switched(int slot) {
    return {" AUTOEXEC.BAT und CONFIG.SYS sind dabei umgeschaltet worden: sie sind jetzt",
            " die der Konfiguration " + std::to_string(slot) + "."};
}
const std::vector<std::string> kFinished = {
    " Eine früher unterbrochene Umschaltung ist dabei beendet worden: AUTOEXEC.BAT",
    " und CONFIG.SYS sind jetzt die der damals gewählten Konfiguration."};
const std::vector<std::string> kPutBack = {" Eine früher unterbrochene Umschaltung ist dabei zurückgenommen worden:",
                                           " AUTOEXEC.BAT und CONFIG.SYS sind wieder die von vor dieser Umschaltung."};
const std::vector<std::string> kUnsettled = {
    " AUTOEXEC.BAT und CONFIG.SYS stehen vielleicht noch als MIRSANT1.OLD und",
    " MIRSANT2.OLD im Ziel. Den Rechner so nicht neu starten: erst die Ursache",
    " beheben (etwa einen Schreibschutz), dann das Menü wieder aufrufen."};

std::vector<std::string> Fail(const std::string& option) { return {"--fail", option}; }
std::vector<std::string> Once(const std::string& option) { return {"--fail-once", option}; }
std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A switch to 4 cut by a power loss just before the given call: before
// MIRSANT2.TMP is made both start files are whole, before MIRSANT1.TMP takes
// its name the old pair stands aside, after it only CONFIG.SYS is missing.
void CutSwitch(Session& s, const std::string& call) {
    s.options = {"--power-off", call};
    ASSERT_EQ(s.Run(SwitchTo('4')).status, 253);
}

struct WordCase {
    const char* name;
    void (*before)(Session&);  // an earlier run, or nothing
    std::vector<std::string> options;
    std::string script;
    int status;
    std::vector<std::string> files;  // MENUFAIL's lines on the start files
    int pair;                        // what the target holds
    bool slotFileMissing = false;    // CONFIG.007 removed: a fatal error at the start
};
void PrintTo(const WordCase& c, std::ostream* os) { *os << c.name; }

const WordCase kWords[] = {
    {"EditorFailsWithoutASwitch", nullptr, Fail("create:C:\\MIRSANT\\M_EDIT.BAT:5"), Editor(), 5, kUnchanged,
     OldPair},
    {"EditorFailsAfterASwitch", nullptr, Fail("create:C:\\MIRSANT\\M_EDIT.BAT:5"),
     SwitchTo('3') + "key E\n" + Settle() + "key J\nwait 3000\n", 5, Switched(3), 3},
    {"EditorWriteFailsAfterTwoSwitches", nullptr, Fail("write:C:\\MIRSANT\\M_EDIT.BAT:29"),
     SwitchTo('3') + SwitchTo('8') + "key E\n" + Settle() + "key J\nwait 3000\n", 29, Switched(8), 8},
    // The second switch fails and is taken back: the first one's pair stays.
    {"SecondSwitchTakenBack", nullptr, Once("create:C:\\MIRSANT2.TMP:5:2"), SwitchTo('3') + SwitchTo('6'), 5,
     Switched(3), 3},
    {"SwitchTakenBack", nullptr, Fail("rename:C:\\MIRSANT2.TMP:5"), SwitchTo('4'), 5, kUnchanged, OldPair},
    // CONFIG.SYS is refused its new name for a moment, and the new
    // AUTOEXEC.BAT its way back: the settling finishes the switch instead.
    {"SwitchSettledForward", nullptr,
     Join(Once("rename:C:\\MIRSANT2.TMP:5"), Once("rename:C:\\MIRSANT1.TMP:5:2")), SwitchTo('4'), 5, Switched(4),
     4},
    {"ListUnreadableAtTheStart", nullptr, Fail("read:C:\\MIRSANT\\MIRSANT.DAT:30"), "", 30, kUnchanged, OldPair},
    // A switch of an earlier run, cut short, settled at this start.
    {"EarlierSwitchFinishedThenAFatalError", [](Session& s) { CutSwitch(s, "rename:C:\\MIRSANT2.TMP"); }, {}, "", 97,
     kFinished, 4, true},
    {"EarlierSwitchTakenBackThenAFatalError", [](Session& s) { CutSwitch(s, "rename:C:\\MIRSANT1.TMP"); }, {}, "", 97,
     kPutBack, OldPair, true},
    {"EarlierSwitchFinishedThenTheEditorFails", [](Session& s) { CutSwitch(s, "rename:C:\\MIRSANT2.TMP"); },
     Fail("create:C:\\MIRSANT\\M_EDIT.BAT:19"), Editor(), 19, kFinished, 4},
    {"UnsettledThenTheEditorFails", [](Session& s) { CutSwitch(s, "rename:C:\\MIRSANT1.TMP"); },
     Join(Fail("rename:C:\\*:5"), Fail("create:C:\\MIRSANT\\M_EDIT.BAT:5")), Editor(), 5, kUnsettled, Aside},
    {"UnsettledThenASwitchRefused", [](Session& s) { CutSwitch(s, "rename:C:\\MIRSANT1.TMP"); }, Fail("rename:C:\\*:5"),
     SwitchTo('6'), 96, kUnsettled, Aside},
    // The start settled only at the switch, once DOS let it: the pair
    // before the cut switch is back, and then the new switch failed.
    {"SettledAtTheSwitchThenItFails", [](Session& s) { CutSwitch(s, "rename:C:\\MIRSANT1.TMP"); },
     Join(Once("rename:C:\\MIRSANT1.OLD:5"), Fail("create:C:\\MIRSANT1.TMP:5")), SwitchTo('6'), 5, kPutBack,
     OldPair},
    // A temporary left by a cut that DOS would not let the start delete,
    // and the switch did: the pair was never touched.
    {"SettledWithoutAMoveAtTheSwitchThenItFails", [](Session& s) { CutSwitch(s, "create:C:\\MIRSANT2.TMP"); },
     Join(Once("delete:C:\\MIRSANT1.TMP:5"), Fail("create:C:\\MIRSANT2.TMP:5")), SwitchTo('6'), 5, kUnchanged,
     OldPair},
    // A break is no failure, but MENU.BAT reports it too; the menu never
    // reached its own end and its word says what it had done.
    {"BreakInTheMainLoop", nullptr, {}, AtMainLoop() + "key Ctrl+Break\n", 255, kUnchanged, OldPair},
    {"BreakAfterASwitch", nullptr, {}, SwitchTo('5') + "key Ctrl+Break\n", 255, Switched(5), 5},
    {"BreakInTheCopyReport", nullptr, {},
     AtMainLoop() + "key 7\n" + Settle() + "key Enter\n" + Settle() + "key J\nwait 2000\nkey Ctrl+Break\n", 255,
     Switched(7), 7},
};

// MENUFAIL with the code, from C:\MIRSANT as MENU.BAT runs it: its exit
// status and its rows, trailing blanks cut.
std::vector<std::string> Menufail(const Session& s, int code, const fs::path& ica, int& status) {
    support::HostRun run("menufail", s.work, "wait 300\ntextdump held\nkey x\n");
    run.quiet = true;
    run.maxTime = 30;
    run.args = {"--drive",  "C=" + s.root.string(), "--program", "C:\\MIRSANT\\MENUFAIL.COM",
                "--ica",    ica.string(),          std::to_string(code)};
    status = support::RunHeadless(run).status;
    return support::TrimmedRows(ReadFile(s.work / "held"));
}

class MenufailWord : public ::testing::TestWithParam<WordCase> {};

TEST_P(MenufailWord, SaysWhatTheTargetHolds) {
    const WordCase& c = GetParam();
    Session s;
    const std::string oldAutoexec = ReadFile(s.root / "AUTOEXEC.BAT"), oldConfig = ReadFile(s.root / "CONFIG.SYS");
    if (c.before) c.before(s);
    if (c.slotFileMissing) fs::remove(s.program / "CONFIG.007");
    const fs::path ica = s.work / "ica";
    s.options = Join(c.options, {"--ica", ica.string()});
    s.maxTime = 30;  // room for two switches in a run
    const Outcome o = s.Run(c.script);
    ASSERT_FALSE(o.signalled);
    ASSERT_EQ(o.status, c.status) << o.dump;

    if (c.pair == Aside) {
        EXPECT_FALSE(fs::exists(s.root / "AUTOEXEC.BAT"));
        EXPECT_EQ(ReadFile(s.root / "MIRSANT1.OLD"), oldAutoexec);
        EXPECT_EQ(ReadFile(s.root / "MIRSANT2.OLD"), oldConfig);
    } else {
        const std::string ext = "00" + std::to_string(c.pair);
        EXPECT_EQ(ReadFile(s.root / "AUTOEXEC.BAT"), c.pair ? ReadFile(s.program / ("AUTOEXEC." + ext)) : oldAutoexec);
        EXPECT_EQ(ReadFile(s.root / "CONFIG.SYS"), c.pair ? ReadFile(s.program / ("CONFIG." + ext)) : oldConfig);
    }

    int status = -1;
    const std::vector<std::string> rows = Menufail(s, c.status, ica, status);
    EXPECT_EQ(status, c.status) << "MENUFAIL ends with the code it was given";
    ASSERT_EQ(rows.size(), 25u);
    // A blank line, the heading, the words, then the start files.
    for (size_t i = 0; i < c.files.size(); ++i) EXPECT_EQ(rows[3 + i], c.files[i]) << i;
    // The word is read once: a second MENUFAIL cannot know any more.
    const std::vector<std::string> again = Menufail(s, c.status, ica, status);
    if (c.status != 255 && c.status != 96)
        EXPECT_EQ(again[3], " Ob AUTOEXEC.BAT und CONFIG.SYS dabei verändert worden sind, ist nicht bekannt.");
}

INSTANTIATE_TEST_SUITE_P(Failures, MenufailWord, ::testing::ValuesIn(kWords),
                         [](const auto& info) { return std::string(info.param.name); });

// A word belongs to the failure it tells of: the word of a menu that ended
// well (a switch, then a quit) is not taken for a failure MENUFAIL is
// called with later, nor one for another code.
TEST(MenufailWordElsewhere, AnotherRunsWordIsNotTaken) {
    Session s;
    const fs::path ica = s.work / "ica";
    s.options = {"--ica", ica.string()};
    ASSERT_EQ(s.Run(SwitchTo('3') + "key Esc\n" + Settle() + "key J\nwait 3000\n").status, 0);
    int status = -1;
    EXPECT_EQ(Menufail(s, 5, ica, status)[3],
              " Ob AUTOEXEC.BAT und CONFIG.SYS dabei verändert worden sind, ist nicht bekannt.");
    s.options = Join(Fail("create:C:\\MIRSANT\\M_EDIT.BAT:5"), {"--ica", ica.string()});
    ASSERT_EQ(s.Run(SwitchTo('3') + "key E\n" + Settle() + "key J\nwait 3000\n").status, 5);
    EXPECT_EQ(Menufail(s, 101, ica, status)[3],
              " Ob AUTOEXEC.BAT und CONFIG.SYS dabei verändert worden sind, ist nicht bekannt.");
}

}  // namespace
