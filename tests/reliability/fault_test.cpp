// A fault injected into every file operation of the menu: the run-time error
// stop with its text and exit code (never 1, 2 or 3, which the calling batch
// file would take for a command), no crash, and nothing lost: the drive is as
// it was, the old start files byte for byte, no temporary left behind. Only
// the editor batch file may be left half written by its own failing write.
#include <gtest/gtest.h>

#include <algorithm>

#include "faults.h"
#include "harness.h"

using namespace rel;

namespace {

enum class When { StartUp, Copy, Editor };

struct FaultCase {
    const char* name;
    When when;
    std::vector<std::string> options;
    int error;   // the number the stop shows
    int status;  // the exit code
    void (*prepare)(Session&) = nullptr;
};
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

std::vector<std::string> Fail(const std::string& option) { return {"--fail", option}; }

std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Configuration 4 is copied: its files converted as the copy writes them.
size_t Converted(const Session& s, const char* name) { return ReadFile(s.program / name).size(); }

const FaultCase kFaults[] = {
    // The three data files, read at start-up in text mode.
    {"ListOpen", When::StartUp, Fail("open:C:\\MIRSANT\\MIRSANT.DAT:5"), 5, 5},
    {"ListOpenNotFound", When::StartUp, Fail("open:C:\\MIRSANT\\MIRSANT.DAT:2"), 2, 99},
    {"ListRead", When::StartUp, Fail("read:C:\\MIRSANT\\MIRSANT.DAT:30"), 30, 30},
    {"ListReadAfterSomeLines", When::StartUp, Fail("read:C:\\MIRSANT\\MIRSANT.DAT:30:40"), 30, 30},
    {"ListClose", When::StartUp, Fail("close:C:\\MIRSANT\\MIRSANT.DAT:6"), 6, 6},
    // 255 would tell the calling batch file of a break by the user.
    {"ListOpenError255", When::StartUp, Fail("open:C:\\MIRSANT\\MIRSANT.DAT:255"), 255, 99},
    {"SettingsOpen", When::StartUp, Fail("open:C:\\MIRSANT\\MIRSANT.CFG:4"), 4, 4},
    {"SettingsOpenPathNotFound", When::StartUp, Fail("open:C:\\MIRSANT\\MIRSANT.CFG:3"), 3, 99},
    {"SettingsRead", When::StartUp, Fail("read:C:\\MIRSANT\\MIRSANT.CFG:30:10"), 30, 30},
    {"SettingsClose", When::StartUp, Fail("close:C:\\MIRSANT\\MIRSANT.CFG:1"), 1, 99},
    {"ImagesOpen", When::StartUp, Fail("open:C:\\MIRSANT\\MIRSANT.BLD:5"), 5, 5},
    {"ImagesReadFirstCount", When::StartUp, Fail("read:C:\\MIRSANT\\MIRSANT.BLD:30"), 30, 30},
    {"ImagesReadInsideBlock5", When::StartUp, Fail("read:C:\\MIRSANT\\MIRSANT.BLD:31:2500"), 31, 31},
    {"ImagesClose", When::StartUp, Fail("close:C:\\MIRSANT\\MIRSANT.BLD:6"), 6, 6},
    // A leftover editor batch file that will not go away.
    {"LeftoverEditBatchDelete", When::StartUp, Fail("delete:C:\\MIRSANT\\M_EDIT.BAT:5"), 5, 5,
     [](Session& s) { WriteFile(s.program / "M_EDIT.BAT", "EDIT OLD\r\n"); }},
    {"LeftoverEditBatchReadOnlyAndAttribRefused", When::StartUp,
     Join(Fail("attrib:C:\\MIRSANT\\M_EDIT.BAT:5"), {"--attrib", "C:\\MIRSANT\\M_EDIT.BAT=R"}), 5, 5,
     [](Session& s) { WriteFile(s.program / "M_EDIT.BAT", "EDIT OLD\r\n"); }},

    // The copy of configuration 4: sources, temporaries, the old start files.
    {"SourceRemovedAfterStartUp", When::Copy, Fail("open:C:\\MIRSANT\\AUTOEXEC.004:2"), 2, 99},
    {"SecondSourceRemovedAfterStartUp", When::Copy, Fail("open:C:\\MIRSANT\\CONFIG.004:2"), 2, 99},
    {"SourceUnreadable", When::Copy, Fail("read:C:\\MIRSANT\\AUTOEXEC.004:30"), 30, 30},
    {"SecondSourceUnreadableHalfway", When::Copy, Fail("read:C:\\MIRSANT\\CONFIG.004:30:100"), 30, 30},
    {"SourceClose", When::Copy, Fail("close:C:\\MIRSANT\\AUTOEXEC.004:6"), 6, 6},
    {"FirstTemporaryCreate", When::Copy, Fail("create:C:\\MIRSANT1.TMP:5"), 5, 5},
    {"SecondTemporaryCreate", When::Copy, Fail("create:C:\\MIRSANT2.TMP:4"), 4, 4},
    {"FirstTemporaryWrite", When::Copy, Fail("write:C:\\MIRSANT1.TMP:29"), 29, 29},
    {"SecondTemporaryWriteHalfway", When::Copy, Fail("write:C:\\MIRSANT2.TMP:29:120"), 29, 29},
    {"FirstTemporaryClose", When::Copy, Fail("close:C:\\MIRSANT1.TMP:29"), 29, 29},
    {"SecondTemporaryClose", When::Copy, Fail("close:C:\\MIRSANT2.TMP:2"), 2, 99},
    {"SecondTemporaryWriteError255", When::Copy, Fail("write:C:\\MIRSANT2.TMP:255"), 255, 99},
    {"DiskFullInTheSecondStartFile", When::Copy, {}, 101, 101,
     [](Session& s) {
         const size_t room = Converted(s, "AUTOEXEC.004") + Converted(s, "CONFIG.004") / 2;
         s.options = {"--disk-free", "C=" + std::to_string(room)};
     }},
    {"DiskFullAtOnce", When::Copy, {"--disk-free", "C=0"}, 101, 101},
    {"DiskWriteProtected", When::Copy, Fail("create:C:\\*:19"), 19, 19},
    {"OldAutoexecReadOnly", When::Copy,
     Join(Fail("attrib:C:\\AUTOEXEC.BAT:5"), {"--attrib", "C:\\AUTOEXEC.BAT=R"}), 5, 5},
    // AUTOEXEC.BAT could be replaced, but CONFIG.SYS cannot: neither is.
    {"OldConfigReadOnlyHostFile", When::Copy, Fail("attrib:C:\\CONFIG.SYS:5"), 5, 5,
     [](Session& s) { fs::permissions(s.root / "CONFIG.SYS", fs::perms::owner_write, fs::perm_options::remove); }},
    // Each old start file is tried for writing before anything is replaced.
    {"OldAutoexecOpenForWriting", When::Copy, Fail("open:C:\\AUTOEXEC.BAT:5"), 5, 5},
    {"OldConfigOpenForWriting", When::Copy, Fail("open:C:\\CONFIG.SYS:65"), 65, 65},
    // The old start files step aside under backup names before the new ones
    // take their names; each step refused puts everything back.
    {"LeftoverBackupDelete", When::Copy, Fail("delete:C:\\MIRSANT1.OLD:5"), 5, 5,
     [](Session& s) { WriteFile(s.root / "MIRSANT1.OLD", "REM LEFT OVER\r\n"); }},
    {"OldAutoexecStepAside", When::Copy, Fail("rename:C:\\MIRSANT1.OLD:5"), 5, 5},
    {"OldConfigStepAside", When::Copy, Fail("rename:C:\\MIRSANT2.OLD:5"), 5, 5},
    {"AutoexecRename", When::Copy, Fail("rename:C:\\AUTOEXEC.BAT:5"), 5, 5},
    {"ConfigRename", When::Copy, Fail("rename:C:\\CONFIG.SYS:5"), 5, 5},
    {"SecondTemporaryRename", When::Copy, Fail("rename:C:\\MIRSANT2.TMP:5"), 5, 5},

    // The editor batch file, written just before exit code 3.
    {"EditBatchCreate", When::Editor, Fail("create:C:\\MIRSANT\\M_EDIT.BAT:5"), 5, 5},
    {"EditBatchCreatePathNotFound", When::Editor, Fail("create:C:\\MIRSANT\\M_EDIT.BAT:3"), 3, 99},
    {"EditBatchWrite", When::Editor, Fail("write:C:\\MIRSANT\\M_EDIT.BAT:29"), 29, 29},
    {"EditBatchWriteHalfway", When::Editor, Fail("write:C:\\MIRSANT\\M_EDIT.BAT:29:20"), 29, 29},
    {"EditBatchClose", When::Editor, Fail("close:C:\\MIRSANT\\M_EDIT.BAT:6"), 6, 6},
    {"EditBatchDiskFull", When::Editor, {"--disk-free", "C=30"}, 101, 101},
};

class Faults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(Faults, StopWithTheNumberAndNothingLost) {
    const FaultCase& c = GetParam();
    Session s;
    s.options = c.options;
    if (c.prepare) c.prepare(s);
    const Tree before = s.State();
    const std::string script = c.when == When::StartUp ? "" : c.when == When::Copy ? SwitchTo('4') : Editor();
    const Outcome o = s.Run(script);
    ASSERT_FALSE(o.signalled) << "status " << o.status;
    EXPECT_EQ(o.status, c.status);
    EXPECT_GE(o.status, 4);
    const std::string stop = "Runtime error " + std::to_string(c.error);
    if (c.when == When::StartUp) {
        // Still in text mode, below the title box and the self-check's output.
        EXPECT_TRUE(o.ShowsRow(stop)) << o.dump;
        EXPECT_EQ(o.log.find("video-mode 12"), std::string::npos);
    } else {
        // In graphics: the stop's white text on the top row, over the menu.
        EXPECT_EQ(TopRowCells(s.ExitShot()), int(stop.size()));
        EXPECT_NE(o.log.find("video-mode 12"), std::string::npos);
    }
    Tree after = s.State();
    Tree expected = before;
    if (c.when == When::Editor) {
        // A batch file cut short may stay; exit code is not 3, so it is not run.
        expected.erase("C/MIRSANT/M_EDIT.BAT");
        after.erase("C/MIRSANT/M_EDIT.BAT");
    }
    const bool same = ExpectSameTree(expected, after);
    EXPECT_EQ(ReadFile(s.root / "AUTOEXEC.BAT"), ReadFile(DemoRoot() / "AUTOEXEC.BAT"));
    EXPECT_EQ(ReadFile(s.root / "CONFIG.SYS"), ReadFile(DemoRoot() / "CONFIG.SYS"));
    CountFault(same && !::testing::Test::HasFailure());
}

INSTANTIATE_TEST_SUITE_P(Injected, Faults, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// The names in the root of drive C:, sorted.
std::vector<std::string> RootNames(const Session& s) {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(s.root)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Refusals the program does not treat as errors: attribute changes (looked
// at by nobody), and the clean-up after a switch or a failed one. Nothing is
// lost: what could not be removed is still there, and the next switch on a
// sound drive clears it away. A failed switch whose clean-up is refused ends
// as a refused switch (96), in words with the number, since its temporaries
// are still in the way.
struct LeftoverCase {
    const char* name;
    std::vector<std::string> options;
    int status;                       // of the run with the fault
    bool switched;                    // that run put the new pair in place
    std::vector<std::string> left;    // files it leaves in the root
};
void PrintTo(const LeftoverCase& c, std::ostream* os) { *os << c.name; }

const LeftoverCase kLeftovers[] = {
    {"AttributesRefusedEverywhere", Join(Fail("attrib:C:\\*:5"), Fail("attrib:C:\\MIRSANT\\*:5")), 124, true, {}},
    {"BackupDeleteRefused", Fail("delete:C:\\MIRSANT?.OLD:5"), 124, true, {"MIRSANT1.OLD", "MIRSANT2.OLD"}},
    {"TemporaryDeleteRefusedAfterAFailedWrite",
     Join(Fail("write:C:\\MIRSANT2.TMP:29:50"), Fail("delete:C:\\MIRSANT?.TMP:5")), 96, false,
     {"MIRSANT1.TMP", "MIRSANT2.TMP"}},
    // MIRSANT2.TMP alone would read as a new pair half in place: MIRSANT1.TMP
    // stays beside it as the sign to go back.
    {"SecondTemporaryDeleteRefused",
     Join(Fail("write:C:\\MIRSANT2.TMP:29:50"), Fail("delete:C:\\MIRSANT2.TMP:5")), 96, false,
     {"MIRSANT1.TMP", "MIRSANT2.TMP"}},
};

class Leftovers : public ::testing::TestWithParam<LeftoverCase> {};

TEST_P(Leftovers, NothingLostAndTheNextSwitchClearsUp) {
    const LeftoverCase& c = GetParam();
    Session s;
    const std::string oldAutoexec = ReadFile(s.root / "AUTOEXEC.BAT"), oldConfig = ReadFile(s.root / "CONFIG.SYS");
    s.options = c.options;
    const Outcome first = s.Run(SwitchTo('4'));
    ASSERT_FALSE(first.signalled);
    EXPECT_EQ(first.status, c.status);
    if (c.status == 96)
        EXPECT_TRUE(first.ShowsRow("Kopierfehler 29: die Startdateien konnten nicht in Ordnung gebracht werden."))
            << first.dump;
    const std::string newAutoexec = ReadFile(s.program / "AUTOEXEC.004");
    const std::string newConfig = ReadFile(s.program / "CONFIG.004");
    EXPECT_EQ(ReadFile(s.root / "AUTOEXEC.BAT"), c.switched ? newAutoexec : oldAutoexec);
    EXPECT_EQ(ReadFile(s.root / "CONFIG.SYS"), c.switched ? newConfig : oldConfig);
    for (const auto& name : c.left) EXPECT_TRUE(fs::exists(s.root / name)) << name;
    if (c.switched && !c.left.empty()) {
        // The backups hold the old pair.
        EXPECT_EQ(ReadFile(s.root / c.left[0]), oldAutoexec);
        EXPECT_EQ(ReadFile(s.root / c.left[1]), oldConfig);
    }
    s.options.clear();
    const Outcome second = s.Run(SwitchTo('6'));
    EXPECT_EQ(second.status, 124);
    EXPECT_EQ(ReadFile(s.root / "AUTOEXEC.BAT"), ReadFile(s.program / "AUTOEXEC.006"));
    EXPECT_EQ(ReadFile(s.root / "CONFIG.SYS"), ReadFile(s.program / "CONFIG.006"));
    EXPECT_EQ(RootNames(s), (std::vector<std::string>{"AUTOEXEC.BAT", "CONFIG.SYS", "MIRSANT"}));
}

INSTANTIATE_TEST_SUITE_P(Refused, Leftovers, ::testing::ValuesIn(kLeftovers),
                         [](const auto& info) { return std::string(info.param.name); });

// A cut after both old start files stepped aside, then a start on which DOS
// refuses every rename: the recovery cannot give them their names back, so
// the old pair exists only as MIRSANT1.OLD and MIRSANT2.OLD. The menu starts,
// but a switch there would take those for stale backups and delete them; it
// ends with 96 instead, in words, with every file as the cut left it. The
// next start that DOS lets finish puts the old pair back.
TEST(UnsettledTarget, TheSwitchIsRefusedAndTheNextStartSettlesIt) {
    Session s;
    const std::string oldAutoexec = ReadFile(s.root / "AUTOEXEC.BAT"), oldConfig = ReadFile(s.root / "CONFIG.SYS");
    s.options = {"--power-off", "rename:C:\\MIRSANT1.TMP"};
    ASSERT_EQ(s.Run(SwitchTo('4')).status, 253);
    ASSERT_FALSE(fs::exists(s.root / "AUTOEXEC.BAT"));
    ASSERT_EQ(ReadFile(s.root / "MIRSANT1.OLD"), oldAutoexec);
    const Tree cut = s.State();

    s.options = Fail("rename:C:\\*:5");
    const Outcome o = s.Run(SwitchTo('6'));
    ASSERT_FALSE(o.signalled);
    EXPECT_EQ(o.status, 96);
    EXPECT_TRUE(o.ShowsRow("Mirsant hat einen Fehler festgestellt!")) << o.dump;
    EXPECT_TRUE(o.ShowsRow("Nicht kopiert, denn die Startdateien konnten nicht in Ordnung gebracht werden."))
        << o.dump;
    ExpectSameTree(cut, s.State());

    s.options.clear();
    ASSERT_EQ(s.Run(AtMainLoop() + "key Esc\n" + Settle() + "key J\nwait 3000\n").status, 0);
    EXPECT_EQ(ReadFile(s.root / "AUTOEXEC.BAT"), oldAutoexec);
    EXPECT_EQ(ReadFile(s.root / "CONFIG.SYS"), oldConfig);
    EXPECT_EQ(RootNames(s), (std::vector<std::string>{"AUTOEXEC.BAT", "CONFIG.SYS", "MIRSANT"}));
}

// Without a fault the same runs end as they should: the faults above are
// what makes them stop.
TEST(FaultsBaseline, CopyAndEditorWork) {
    {
        Session s;
        const Outcome o = s.Run(SwitchTo('4'));
        EXPECT_EQ(o.status, 124);
        EXPECT_EQ(ReadFile(s.root / "AUTOEXEC.BAT"), ReadFile(s.program / "AUTOEXEC.004"));
        EXPECT_EQ(ReadFile(s.root / "CONFIG.SYS"), ReadFile(s.program / "CONFIG.004"));
    }
    {
        Session s;
        const Outcome o = s.Run(Editor());
        EXPECT_EQ(o.status, 3);
        EXPECT_TRUE(fs::exists(s.program / "M_EDIT.BAT"));
    }
}

}  // namespace
