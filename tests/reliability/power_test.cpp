// A power loss at every file call of a switch, and again at every file call
// of the recovery that follows, or followed by a start on which DOS refuses
// every rename: after the next sound start the target holds the old pair or
// the new pair byte for byte, both files from the same one, and nothing of
// the switch is left. The target is the program's own directory,
// so that one pattern counts every call of the switch, the reads of the
// sources while a temporary is open included.
#include <gtest/gtest.h>

#include <cstdio>

#include "harness.h"

using namespace rel;

namespace {

const char* const kAllCalls = "*:C:\\MIRSANT\\*";
// Only the names a switch leaves behind: the calls of a recovery.
const char* const kRecoveryCalls = "*:C:\\MIRSANT\\MIRSANT?.*";

struct Setup {
    const char* name;
    void (*prepare)(const fs::path& program);
};
void PrintTo(const Setup& c, std::ostream* os) { *os << c.name; }

void OldPair(const fs::path& program) {
    WriteFile(program / "AUTOEXEC.BAT", ReadFile(DemoRoot() / "AUTOEXEC.BAT"));
    WriteFile(program / "CONFIG.SYS", ReadFile(DemoRoot() / "CONFIG.SYS"));
}

std::string Lines(int count, const std::string& stem) {
    std::string s;
    for (int i = 0; i < count; ++i) s += stem + std::to_string(i) + "\r\n";
    return s;
}

const Setup kSetups[] = {
    {"DemoPair", OldPair},
    // No start files at all: the old "pair" is two missing files.
    {"NoStartFiles", [](const fs::path&) {}},
    {"OnlyAutoexecBefore",
     [](const fs::path& p) { WriteFile(p / "AUTOEXEC.BAT", ReadFile(DemoRoot() / "AUTOEXEC.BAT")); }},
    // An empty new CONFIG.SYS is whole: its size says nothing.
    {"EmptyNewConfig",
     [](const fs::path& p) {
         OldPair(p);
         WriteFile(p / "CONFIG.004", "");
     }},
    // Sources of several copy blocks, so that cuts fall between writes.
    {"LongNewPair",
     [](const fs::path& p) {
         OldPair(p);
         WriteFile(p / "AUTOEXEC.004", Lines(150, "SET LONGVARIABLE="));
         WriteFile(p / "CONFIG.004", Lines(120, "DEVICE=C:\\DRIVERS\\D"));
     }},
};

const char* const kUnsettled = "Nicht kopiert, denn die Startdateien konnten nicht in Ordnung gebracht werden.";

std::string Quit() { return AtMainLoop() + "key Esc\n" + Settle() + "key J\nwait 3000\n"; }

// The two start files, "<none>" for a missing one.
struct Pair {
    std::string autoexec, config;
    bool operator==(const Pair& o) const { return autoexec == o.autoexec && config == o.config; }
};
std::ostream& operator<<(std::ostream& os, const Pair& p) {
    return os << "AUTOEXEC.BAT " << p.autoexec.size() << " bytes, CONFIG.SYS " << p.config.size() << " bytes";
}
std::string Maybe(const fs::path& f) { return fs::exists(f) ? ReadFile(f) : "<none>"; }

class PowerLoss : public ::testing::TestWithParam<Setup> {
  protected:
    void SetUp() override {
        s.commandLine = "C:\\MIRSANT";
        GetParam().prepare(s.program);
        before = Snapshot(s.root);
        oldPair = Current();
        newPair = {ReadFile(s.program / "AUTOEXEC.004"), ReadFile(s.program / "CONFIG.004")};
        ASSERT_FALSE(oldPair == newPair);
        // The reference for what a start shows: one on a clean target.
        const Outcome clean = s.Run(Quit());
        ASSERT_EQ(clean.status, 0);
        cleanDump = clean.dump;
        ASSERT_EQ(Snapshot(s.root), before);
    }
    Pair Current() const { return {Maybe(s.program / "AUTOEXEC.BAT"), Maybe(s.program / "CONFIG.SYS")}; }
    // Whether each file of the pair is on the disk under one of its two
    // names (a missing file of the old pair needs none).
    enum Names { StartOrOld, StartOrNew };
    bool Holds(Names names, const Pair& p) const {
        const char* const second[2][2] = {{"MIRSANT1.OLD", "MIRSANT2.OLD"}, {"MIRSANT1.TMP", "MIRSANT2.TMP"}};
        const std::string* const bytes[2] = {&p.autoexec, &p.config};
        const char* const start[2] = {"AUTOEXEC.BAT", "CONFIG.SYS"};
        for (int f = 0; f < 2; ++f) {
            if (*bytes[f] == "<none>") continue;
            if (Maybe(s.program / start[f]) != *bytes[f] && Maybe(s.program / second[names][f]) != *bytes[f])
                return false;
        }
        return true;
    }
    void Restore(const Tree& t) { RestoreTree(s.root, t); }
    Outcome RunWith(const std::string& script, const std::string& cut) {
        s.options = {"--power-off", cut};
        return s.Run(script);
    }
    // A start and a quit on whatever the cut left; then the target must hold
    // one whole pair and every other file as it was. Which pair it is.
    Pair StartAndCheck(const std::string& what) {
        s.options.clear();
        const Outcome o = s.Run(Quit());
        EXPECT_EQ(o.status, 0) << what;
        EXPECT_EQ(o.dump, cleanDump) << what << ": a recovery shows nothing";
        const Pair now = Current();
        EXPECT_TRUE(now == oldPair || now == newPair) << what << ": " << now;
        Tree after = Snapshot(s.root), expected = before;
        for (const char* f : {"MIRSANT/AUTOEXEC.BAT", "MIRSANT/CONFIG.SYS"}) {
            after.erase(f);
            expected.erase(f);
        }
        EXPECT_EQ(after, expected) << what << ": a leftover or a lost file";
        return now;
    }
    // The calls of the whole switch session, counted in a run without a cut.
    int SwitchCalls() {
        const Outcome dry = RunWith(SwitchTo('4'), std::string(kAllCalls) + ":100000");
        EXPECT_EQ(dry.status, 124);
        EXPECT_TRUE(Current() == newPair);
        Restore(before);
        return CountCalls(dry.log);
    }

    Session s;
    Tree before;
    Pair oldPair, newPair;
    std::string cleanDump;
};

TEST_P(PowerLoss, AtEveryCallOfASwitchTheNextStartLeavesOneWholePair) {
    const int calls = SwitchCalls();
    ASSERT_GT(calls, 30);
    int olds = 0, news = 0;
    for (int k : CutPoints(calls)) {
        const std::string what = "cut before call " + std::to_string(k) + " of " + std::to_string(calls);
        Restore(before);
        const Outcome cut = RunWith(SwitchTo('4'), std::string(kAllCalls) + ":" + std::to_string(k));
        ASSERT_EQ(cut.status, 253) << what;
        ASSERT_NE(cut.log.find("power-off"), std::string::npos) << what;
        const Pair p = StartAndCheck(what);
        (p == newPair ? news : olds) += 1;
        // Once the new AUTOEXEC.BAT has its name, the switch can only go on.
        if (news > 0) EXPECT_TRUE(p == newPair) << what << ": back to the old pair after the new one";
    }
    EXPECT_GT(olds, 0);
    EXPECT_GT(news, 0);
}

TEST_P(PowerLoss, AtEveryCallOfTheRecoveryTheNextStartStillSettlesIt) {
    const int calls = SwitchCalls();
    int recoveries = 0;
    for (int k : CutPoints(calls)) {
        Restore(before);
        ASSERT_EQ(RunWith(SwitchTo('4'), std::string(kAllCalls) + ":" + std::to_string(k)).status, 253);
        const Tree leftover = Snapshot(s.root);
        // The recovery undisturbed: its calls, and the pair it settles on.
        const Outcome dry = RunWith(Quit(), std::string(kRecoveryCalls) + ":100000");
        ASSERT_EQ(dry.status, 0);
        const Pair settled = Current();
        const int steps = CountCalls(dry.log);
        for (int j = 1; j <= steps; ++j) {
            const std::string what = "switch cut before call " + std::to_string(k) + ", recovery cut before its call " +
                                     std::to_string(j) + " of " + std::to_string(steps);
            Restore(leftover);
            ASSERT_EQ(RunWith(Quit(), std::string(kRecoveryCalls) + ":" + std::to_string(j)).status, 253) << what;
            EXPECT_TRUE(StartAndCheck(what) == settled) << what << ": the second start decided otherwise";
            ++recoveries;
        }
    }
    EXPECT_GT(recoveries, int(CutPoints(calls).size()) / 2);
}

// A cut at every call of a switch, then a start on which DOS refuses every
// rename, and there a switch to another slot (its first step deletes stale
// backups). Where the recovery could not settle the target, that switch is
// refused before it changes anything; in every case one whole pair, old or
// new, stays on the disk under its own names or the switch's, and a start
// without faults then settles on the pair it would have chosen at once.
TEST_P(PowerLoss, AtEveryCallOfASwitchAnUnsettledTargetRefusesTheNextSwitch) {
    const int calls = SwitchCalls();
    const std::vector<std::string> refused = {"--fail", "rename:C:\\MIRSANT\\*:5"};
    int unsettled = 0;
    for (int k : CutPoints(calls)) {
        const std::string what = "cut before call " + std::to_string(k) + " of " + std::to_string(calls);
        Restore(before);
        ASSERT_EQ(RunWith(SwitchTo('4'), std::string(kAllCalls) + ":" + std::to_string(k)).status, 253) << what;
        const Tree leftover = Snapshot(s.root);
        s.options.clear();
        ASSERT_EQ(s.Run(Quit()).status, 0) << what;
        const Pair settled = Current();
        // What the refused renames leave of the start-up alone.
        Restore(leftover);
        s.options = refused;
        ASSERT_EQ(s.Run(Quit()).status, 0) << what;
        const Tree started = Snapshot(s.root);

        Restore(leftover);
        const Outcome o = s.Run(SwitchTo('6'));
        if (o.status == 96) {
            ++unsettled;
            EXPECT_TRUE(o.ShowsRow(kUnsettled)) << what << "\n" << o.dump;
            EXPECT_EQ(Snapshot(s.root), started) << what << ": the refused switch changed the disk";
        } else {
            // Settled at the start: the switch ran and met the refusal.
            EXPECT_EQ(o.status, 5) << what;
        }
        EXPECT_TRUE(Holds(StartOrOld, oldPair) || Holds(StartOrNew, newPair))
            << what << ": neither pair whole on the disk";
        EXPECT_TRUE(StartAndCheck(what) == settled) << what << ": the next start decided otherwise";
    }
    std::printf("%s: %d of %d cut points left a target that refused the next switch%s\n", GetParam().name, unsettled,
                int(CutPoints(calls).size()), SampleNote());
    EXPECT_GT(unsettled, 0);
}

INSTANTIATE_TEST_SUITE_P(Targets, PowerLoss, ::testing::ValuesIn(kSetups),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
